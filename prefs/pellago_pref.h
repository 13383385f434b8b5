// The preferences dialog: shows and edits the bar's PreferencesBuffer through the dialog's
// transfer buffer, and browses for the viewer program and the two sounds.
#pragma once

#include "platform/owl/owl.h"

class PellagoBar;

class PellagoPref : public TDialog {
 public:
  PellagoPref(PellagoBar* AParent, int ResourceId);
  ~PellagoPref() override;

  void WMCtlColor(TMessage& Msg);
  void ViewerBrowse(TMessage& Msg);
  void AlarmBrowse(TMessage& Msg);
  void StartupBrowse(TMessage& Msg);

  TEdit* EditNumVScreens;
  TEdit* EditAlarm;
  TEdit* EditViewerPgm;
  TEdit* EditStartup;
  char strWinDir[256] = "";
  COLORREF BKColor;
  HBRUSH hBkBrush;

 private:
  void BrowseSoundInto(TEdit* Target);
};

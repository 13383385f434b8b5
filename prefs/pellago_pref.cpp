/*
 * Ties the controls of the preferences template to the bar's PreferencesBuffer and answers the
 * three browse buttons. The caller fills the buffer before it runs the dialog and reads it back
 * only after OK. A browse button changes just the text of an edit on screen; that text reaches the
 * buffer later, together with the other entries.
 */
#include "prefs/pellago_pref.h"

#include "model/str.h"
#include "prefs/sound_browser.h"
#include "resources/resource_ids.h"
#include "shell/dialog_colors.h"
#include "shell/file_browse.h"
#include "shell/pellago.h"

using namespace resources;

namespace {

constexpr WORD kTextLen = 256;

}  // namespace

PellagoPref::PellagoPref(PellagoBar* AParent, int ResourceId) : TDialog(AParent, ResourceId) {
  GetWindowsDirectory(strWinDir, 255);
  BKColor = kDialogGrey;
  // One brush serves every WM_CTLCOLOR answer, so it has to live until the destructor deletes it.
  hBkBrush = CreateSolidBrush(BKColor);

  // Creation order is transfer order: it follows the fields of TransferBuf.
  for (int id : {kHideControlPadCheck, kHideVScreensCheck, kHideClockCheck, kHideLaunchCheck,
                 kHideViewerCheck, kHidePrinterCheck}) {
    new TCheckBox(this, id);
  }
  EditNumVScreens = new TEdit(this, kNumVScreensEdit, kTextLen);
  EditViewerPgm = new TEdit(this, kViewerProgramEdit, kTextLen);
  new TCheckBox(this, kSoundEnabledCheck);
  EditAlarm = new TEdit(this, kAlarmSoundEdit, kTextLen);
  EditStartup = new TEdit(this, kStartupSoundEdit, kTextLen);
  new TCheckBox(this, kAlwaysOnTopCheck);
  new TEdit(this, kFontFaceEdit, kTextLen);
  new TEdit(this, kFontSizeEdit, kTextLen);
  // The dialog is given the address of the bar's own buffer, so the bar must outlive it.
  SetTransferBuffer(&AParent->PreferencesBuffer);

  RespondTo(WM_CTLCOLOR, &PellagoPref::WMCtlColor);
  RespondToControl(kViewerBrowseButton, &PellagoPref::ViewerBrowse);
  RespondToControl(kAlarmBrowseButton, &PellagoPref::AlarmBrowse);
  RespondToControl(kStartupBrowseButton, &PellagoPref::StartupBrowse);
}

PellagoPref::~PellagoPref() {
  DeleteObject(hBkBrush);
}

void PellagoPref::WMCtlColor(TMessage& Msg) {
  AnswerCtlColor(Msg, BKColor, hBkBrush);
}

void PellagoPref::ViewerBrowse(TMessage&) {
  char path[256];
  copytext(path, "*.exe");
  if (BrowseFrom(strWinDir, new TFileDialog(this, SD_FILEOPEN, path))) {
    SetWindowText(EditViewerPgm->HWindow, path);
  }
}

void PellagoPref::AlarmBrowse(TMessage&) {
  BrowseSoundInto(EditAlarm);
}

void PellagoPref::StartupBrowse(TMessage&) {
  BrowseSoundInto(EditStartup);
}

// The path buffer goes in holding the pattern and comes back holding the picked name; when
// BrowseFrom returns false the edit keeps its text.
void PellagoPref::BrowseSoundInto(TEdit* Target) {
  char path[256];
  copytext(path, "*.wav");
  if (BrowseFrom(strWinDir, new BrowseSound(this, kSoundBrowserDialog, path, 0))) {
    SetWindowText(Target->HWindow, path);
  }
}

#include "prefs/pellago_pref.h"

#include "model/str.h"
#include "prefs/sound_browser.h"
#include "resources/dialog_templates.h"
#include "shell/dialog_colors.h"
#include "shell/file_browse.h"
#include "shell/pellago.h"

namespace {

constexpr WORD kTextLen = 256;

}  // namespace

PellagoPref::PellagoPref(PellagoBar* AParent, int ResourceId) : TDialog(AParent, ResourceId) {
  GetWindowsDirectory(strWinDir, 255);
  BKColor = kDialogGrey;
  hBkBrush = CreateSolidBrush(BKColor);

  // Creation order is transfer order: it follows the fields of TransferBuf.
  for (int id : {103, 106, 110, 107, 119, 120}) new TCheckBox(this, id);
  EditNumVScreens = new TEdit(this, 118, kTextLen);
  EditViewerPgm = new TEdit(this, 121, kTextLen);
  new TCheckBox(this, 111);
  EditAlarm = new TEdit(this, 112, kTextLen);
  EditStartup = new TEdit(this, 113, kTextLen);
  new TCheckBox(this, 114);
  new TEdit(this, 116, kTextLen);
  new TEdit(this, 117, kTextLen);
  SetTransferBuffer(&AParent->PreferencesBuffer);

  RespondTo(WM_CTLCOLOR, &PellagoPref::WMCtlColor);
  RespondToControl(122, &PellagoPref::ViewerBrowse);
  RespondToControl(101, &PellagoPref::AlarmBrowse);
  RespondToControl(102, &PellagoPref::StartupBrowse);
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

void PellagoPref::BrowseSoundInto(TEdit* Target) {
  char path[256];
  copytext(path, "*.wav");
  if (BrowseFrom(strWinDir, new BrowseSound(this, resources::kSoundBrowserDialog, path, 0))) {
    SetWindowText(Target->HWindow, path);
  }
}

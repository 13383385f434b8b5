// The Preferences command and the transfer record it exchanges with its dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/str.h"
#include "prefs/pellago_pref.h"
#include "resources/resource_ids.h"
#include "shell/pellago.h"

namespace {

template <std::size_t N>
void WriteNumber(char (&field)[N], int value) {
  std::snprintf(field, N, "%d", value);
}

// The number of screens is checked on the whole number typed, so that a long number that
// happens to end in 2 to 9 within 16 bits is refused like any other.
bool ScreenCountValid(const char* text) {
  long count = std::strtol(text, nullptr, 10);
  return count >= 2 && count <= 9;
}

}  // namespace

void PellagoBar::GetPref(TransferBuf& Buf) {
  std::memset(&Buf, 0, sizeof Buf);
  Buf.chkControlPad = ControlHideMin;
  Buf.chkVirtualScreen = VScreenHideMin;
  Buf.chkClock = TimeHideMin;
  Buf.chkLaunchItem = LaunchHideMin;
  Buf.chkDragView = ViewHideMin;
  Buf.chkDragPrint = PrintHideMin;
  WriteNumber(Buf.editNumVScreens, NumVScreens);
  copytext(Buf.editViewerPgm, ViewerPgm);
  Buf.chkSoundEnabled = IsNoisy;
  copytext(Buf.editAlarmSound, AlarmSound);
  copytext(Buf.editStartupSound, StartUpSound);
  Buf.chkAlwaysOnTop = IsAlwaysOnTop;
  copytext(Buf.editFont, TextFont);
  WriteNumber(Buf.editFontSize, FontSize);
}

void PellagoBar::SetPref(TransferBuf& Buf) {
  ControlHideMin = Buf.chkControlPad;
  VScreenHideMin = Buf.chkVirtualScreen;
  TimeHideMin = Buf.chkClock;
  LaunchHideMin = Buf.chkLaunchItem;
  ViewHideMin = Buf.chkDragView;
  PrintHideMin = Buf.chkDragPrint;
  NumVScreens = atoi16(Buf.editNumVScreens);
  copytext(ViewerPgm, Buf.editViewerPgm);
  IsNoisy = Buf.chkSoundEnabled;
  copytext(AlarmSound, Buf.editAlarmSound);
  copytext(StartUpSound, Buf.editStartupSound);
  IsAlwaysOnTop = Buf.chkAlwaysOnTop;
  copytext(TextFont, Buf.editFont);  // the field holds 80 characters: a longer name is cut
  FontSize = atoi16(Buf.editFontSize);
}

void PellagoBar::Preferences() {
  GetPref(PreferencesBuffer);
  for (;;) {
    // The buffer is not refilled between runs: a reopened dialog shows what was typed.
    auto* dialog = new PellagoPref(this, resources::kPreferencesDialog);
    if (GetApplication()->ExecDialog(dialog) != IDOK) return;
    if (ScreenCountValid(PreferencesBuffer.editNumVScreens)) break;
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(HWindow, "Number of virtual screens\nmust be between 2 - 9", kAppName,
               MB_OK | MB_ICONHAND);
  }
  SetPref(PreferencesBuffer);
  SetDim();
  IniSave();
  InvalidateRect(HWindow, nullptr, TRUE);
}

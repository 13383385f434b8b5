// The Preferences command and the transfer record it exchanges with its dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/str.h"
#include "platform/host/control_chars.h"
#include "prefs/pellago_pref.h"
#include "resources/resource_ids.h"
#include "shell/pellago.h"
#include "shell/typed_path.h"

namespace {

template <std::size_t N>
void WriteNumber(char (&field)[N], int value) {
  std::snprintf(field, N, "%d", value);
}

// Numbers are checked on the whole number typed, so that a long number that happens to end
// in the range within 16 bits is refused like any other.
bool InRange(const char* text, long lowest, long highest) {
  long number = std::strtol(text, nullptr, 10);
  return number >= lowest && number <= highest;
}

// The message for an entry out of its range, or null when all are in range. The font size is
// taken as typed: the bar clips its texts within their sections at any size.
const char* RefusedEntry(const TransferBuf& buffer) {
  if (!InRange(buffer.editNumVScreens, 2, 9)) {
    return "Number of virtual screens\nmust be between 2 - 9";
  }
  return nullptr;
}

// The bar joins or leaves the topmost windows at once, where it stands and at its size.
void ApplyAlwaysOnTop(PellagoBar& bar) {
  if (bar.IsAlwaysOnTop) {
    bar.Attr.ExStyle |= WS_EX_TOPMOST;
  } else {
    bar.Attr.ExStyle &= ~WS_EX_TOPMOST;
  }
  if (!bar.HWindow) return;
  SetWindowPos(bar.HWindow, bar.IsAlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
  TakeTypedCommand(ViewerPgm);
  IsNoisy = Buf.chkSoundEnabled;
  copytext(AlarmSound, Buf.editAlarmSound);
  TakeTypedPath(AlarmSound);
  copytext(StartUpSound, Buf.editStartupSound);
  TakeTypedPath(StartUpSound);
  IsAlwaysOnTop = Buf.chkAlwaysOnTop;
  copytext(TextFont, Buf.editFont);  // the field holds 80 characters: a longer name is cut
  FontSize = atoi16(Buf.editFontSize);
  // A text of the settings file is one line: no line break or other control character.
  for (char* text : {ViewerPgm, AlarmSound, StartUpSound, TextFont}) {
    platform::RemoveControlChars(text);
  }
}

void PellagoBar::Preferences() {
  GetPref(PreferencesBuffer);
  for (;;) {
    // The buffer is not refilled between runs: a reopened dialog shows what was typed.
    auto* dialog = new PellagoPref(this, resources::kPreferencesDialog);
    if (GetApplication()->ExecDialog(dialog) != IDOK) return;
    const char* refusal = RefusedEntry(PreferencesBuffer);
    if (!refusal) break;
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(HWindow, refusal, kAppName, MB_OK | MB_ICONHAND);
  }
  bool wasOnTop = IsAlwaysOnTop != 0;
  int16_t screensBefore = NumVScreens;
  SetPref(PreferencesBuffer);
  if ((IsAlwaysOnTop != 0) != wasOnTop) ApplyAlwaysOnTop(*this);
  if (NumVScreens != screensBefore) FollowDesktops();
  SetDim();
  IniSave();
  InvalidateRect(HWindow, nullptr, TRUE);
}

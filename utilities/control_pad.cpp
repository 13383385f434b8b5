// The Control menu's resource lines, the help document and the about box.
#include <cstdio>

#include <string>

#include "model/command_ids.h"
#include "platform/host/command_line.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"
#include "utilities/whole_text.h"

namespace {

// Positions 0 to 5 stay in the menu; whatever follows them is rebuilt on each call of Control().
constexpr UINT kFixedControlItems = 6;
constexpr std::size_t kCommandRoom = 256;  // what WinLaunch takes, terminator included

// The value becomes text first, so format must hold exactly one %s, with %% for a literal percent
// sign. The largest 64-bit value has 20 digits and fits number.
void AppendResourceLine(HMENU menu, const char* format, unsigned long long value) {
  char number[24];
  std::snprintf(number, sizeof number, "%llu", value);
  char line[48];
  std::snprintf(line, sizeof line, format, number);
  AppendMenu(menu, MF_STRING, kResourceLineId, line);
}

}  // namespace

void PellagoBar::Control() {
  // Each deletion moves the later items up, so the same position is deleted until DeleteMenu fails
  // there; without this, every opening would add four more lines.
  while (DeleteMenu(ControlMenu, kFixedControlItems, MF_BYPOSITION)) {
  }
  AppendResourceLine(ControlMenu, "Free Memory:  %s Kbytes", GetFreeSpace(0) / 1024u);
  AppendResourceLine(ControlMenu, "Free System:  %s%%",
                     GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
  AppendResourceLine(ControlMenu, "Free User:  %s%%", GetFreeSystemResources(GFSR_USERRESOURCES));
  AppendResourceLine(ControlMenu, "Free GDI:  %s%%", GetFreeSystemResources(GFSR_GDIRESOURCES));
  POINT at = PadMenuAnchor(*this, Section::Control);
  TrackPopupMenu(ControlMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
}

void PellagoBar::Help() {
  char command[kCommandRoom];
  std::string document = platform::QuoteWord(std::string(strCurDir) + "\\pellago.wri");
  // "write " takes 6 characters and the terminator 1, so the quoted path may have up to 249; a
  // longer one is reported and nothing is launched.
  if (!JoinWhole(command, {"write ", document.c_str()})) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(HWindow, "Can't open help - the program's directory name is too long", kAppName,
               MB_ICONHAND);
    return;
  }
  WinLaunch(command, strCurDir);
}

void PellagoBar::About() {
  if (IsNoisy) MessageBeep(MB_ICONASTERISK);
  MessageBox(HWindow, "  Pellago V1.0\n\nA launch bar with virtual screens, a clock and an alarm.",
             kAppName, MB_ICONINFORMATION | MB_OK);
}

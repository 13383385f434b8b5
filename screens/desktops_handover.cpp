#include "screens/desktops_handover.h"

#include <algorithm>

#include "screens/desktop_screens.h"
#include "screens/window_list.h"

namespace desktops_handover {

using platform::OwnDesktops;

void TakeOver(PellagoBar& bar, OwnDesktops& before) {
  int asked = bar.VScreen;
  int current = before.Current();
  int shown = desktop_screens::ScreenOf(current);
  if (shown == 0) shown = 1;  // a desktop past the buttons: its windows stay on the first screen
  for (LList& list : bar.TaskList) list.DeleteAll();
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    if (hwnd == bar.HWindow) continue;
    long desktop = before.DesktopOf(hwnd);
    int screen = desktop_screens::ScreenOf(desktop);
    // Windows on every desktop, on none and on desktops past the buttons stay shown, and so
    // do untitled ones, as on every screen the bar makes.
    if (desktop == current || screen == 0 || screen == shown) continue;
    if (GetWindowTextLength(hwnd) == 0) continue;
    if (!AppendWindow(bar.TaskList[screen], hwnd)) {
      ReportEntryFailure(bar.HWindow, bar.IsNoisy);
      break;
    }
    ShowWindow(hwnd, SW_HIDE);
    // Shown again later, it comes back on the desktop shown now, not on one no switch reaches.
    before.MoveTo(hwnd, current >= 0 ? current : 0);
  }
  bar.VScreen = static_cast<int16_t>(shown);
  InvalidateRect(bar.HWindow, nullptr, TRUE);
  if (asked >= 1 && asked < kTaskLists && asked != shown) bar.SwitchToScreen(asked);
}

void HandOver(PellagoBar& bar, OwnDesktops& desktops) {
  int current = bar.VScreen - 1;
  // A desktop for every screen with windows, also one past the buttons after their number was
  // lowered.
  int screens = std::max<int>(bar.NumVScreens, bar.VScreen);
  for (int screen = screens + 1; screen < kTaskLists; ++screen) {
    if (bar.TaskList[screen].NumItems() != 0) screens = screen;
  }
  desktop_screens::KeepCount(bar, desktops, screens);
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    if (hwnd == bar.HWindow || !IsWindowVisible(hwnd)) continue;
    long desktop = desktops.DesktopOf(hwnd);
    if (desktop != platform::kEveryDesktop && desktop != current) desktops.MoveTo(hwnd, current);
  }
  desktops.SwitchTo(current);
  for (int screen = 1; screen < kTaskLists; ++screen) {
    LList& list = bar.TaskList[screen];
    if (screen != bar.VScreen) {
      for (void* entry = list.Last(); entry; entry = list.Prev()) {
        HWND hwnd = WindowOf(entry);
        if (!IsWindow(hwnd)) continue;
        desktops.MoveTo(hwnd, screen - 1);
        ShowWindow(hwnd, SW_SHOWNA);
      }
    }
    list.DeleteAll();
  }
}

}  // namespace desktops_handover

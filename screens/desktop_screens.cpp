/*
 * Maps the bar's screens and window lists onto the desktops behind OwnDesktops. Record rebuilds
 * every list by walking the windows from the top of the Z order, with ListOf choosing the list of
 * each. ListOf depends on VScreen, so Follow sets that from the desktops before it records.
 * SwitchTo and BringAllToFirst ask the desktops for changes and empty the lists these make stale.
 */
#include "screens/desktop_screens.h"

#include <algorithm>

#include "screens/screen_buttons.h"
#include "screens/window_list.h"

namespace desktop_screens {

using platform::OwnDesktops;

namespace {

constexpr int kMostPerList = 31;

// The list a window belongs in, or -1: 0 when it is shown now, its screen's list when it
// stands on another desktop.
int ListOf(PellagoBar& bar, OwnDesktops& desktops, HWND hwnd) {
  if (hwnd == bar.HWindow) return -1;
  long desktop = desktops.DesktopOf(hwnd);
  int list = 0;
  if (desktop != platform::kEveryDesktop && desktop != desktops.Current()) {
    list = ScreenOf(desktop);
    // A desktop without a list gives 0, which must not put its window among those shown now. The
    // list of VScreen stays empty even while Current() names another desktop. With VScreen 1 and
    // Current() 0, a window on desktop 2 goes to list 3.
    if (list == 0 || list == bar.VScreen) return -1;
  } else if (!IsWindowVisible(hwnd)) {
    return -1;
  }
  return GetWindowTextLength(hwnd) != 0 ? list : -1;
}

// How many desktops the windows (and the current desktop, when asked) use: one past the last
// of them.
int DesktopsInUse(PellagoBar& bar, OwnDesktops& desktops, bool current) {
  // Desktops count from 0, so windows on desktops 0 and 3 make 4 in use.
  long used = current ? desktops.Current() + 1 : 1;
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    if (hwnd != bar.HWindow) used = std::max(used, desktops.DesktopOf(hwnd) + 1);
  }
  return static_cast<int>(used);
}

}  // namespace

int16_t ScreenOf(long desktop) {
  return desktop >= 0 && desktop + 1 < kTaskLists ? static_cast<int16_t>(desktop + 1) : 0;
}

bool OnCurrentDesktop(OwnDesktops& desktops, HWND hwnd) {
  long desktop = desktops.DesktopOf(hwnd);
  return desktop == platform::kEveryDesktop || desktop == desktops.Current();
}

void KeepCount(PellagoBar& bar, OwnDesktops& desktops, int screens, InUse inUse) {
  int wanted = std::max({screens, desktops.CountAtStart(), 1});
  // For First the windows are not asked, as those just told to move may still report their old
  // desktops.
  if (inUse != InUse::First) {
    wanted = std::max(wanted, DesktopsInUse(bar, desktops, inUse == InUse::WindowsAndCurrent));
  }
  desktops.AskForCount(wanted);
}

void Record(PellagoBar& bar, OwnDesktops& desktops) {
  for (LList& list : bar.TaskList) list.DeleteAll();
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    int list = ListOf(bar, desktops, hwnd);
    // A full list only passes this window over; later ones may belong in other lists.
    if (list < 0 || bar.TaskList[list].NumItems() >= kMostPerList) continue;
    if (!AppendWindow(bar.TaskList[list], hwnd)) {
      ReportEntryFailure(bar.HWindow, bar.IsNoisy);
      return;
    }
  }
}

void SwitchTo(PellagoBar& bar, OwnDesktops& desktops, int screen) {
  // Screen 3 is desktop 2 and needs three desktops, which must be asked for before the switch. The
  // screen must be from 1 to kTaskLists - 1, as it also indexes TaskList.
  desktops.AskForAtLeast(screen);
  desktops.SwitchTo(screen - 1);
  bar.VScreen = static_cast<int16_t>(screen);
  bar.TaskList[screen].DeleteAll();
  RedrawScreenButtons(bar);
}

void BringAllToFirst(PellagoBar& bar, OwnDesktops& desktops) {
  desktops.SwitchTo(0);
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    if (desktops.DesktopOf(hwnd) > 0) desktops.MoveTo(hwnd, 0);
  }
  for (LList& list : bar.TaskList) list.DeleteAll();
}

void Follow(PellagoBar& bar, OwnDesktops& desktops) {
  bar.VScreen = ScreenOf(desktops.Current());
  Record(bar, desktops);
  RedrawScreenButtons(bar);
}

}  // namespace desktop_screens

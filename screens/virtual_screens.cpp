// Virtual screens: the per-screen window lists, switching, consolidating, activation.
//
// A screen is the set of other programs' windows shown together. Where the desktop keeps
// desktops of its own (a window manager's), screen n is its desktop n - 1 and the bar asks it
// for switches and moves (desktop_screens.h). Elsewhere the bar makes the screens itself:
// leaving a screen records the windows on the desktop into its list and hides them; entering
// one shows the windows its list holds and forgets them, so the current screen's list is empty
// between operations.
#include "platform/own_desktops.h"
#include "screens/desktop_screens.h"
#include "screens/desktops_handover.h"
#include "screens/screen_buttons.h"
#include "screens/window_list.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

using platform::DesktopsOfDesktop;
using platform::OwnDesktops;

namespace {

// Recording looks at this many windows from the top of the Z order, recorded or not.
constexpr int kMaxWindowsExamined = 31;

constexpr const char* kScreensOpenWarning =
    "You have Virtual Screens open.\n"
    "All screens will be consolidated.\n"
    "Press OK to exit anyway.";

// A window the user works with: shown, titled and not the bar.
bool IsUserWindow(HWND hwnd, HWND bar) {
  return hwnd != bar && IsWindowVisible(hwnd) && GetWindowTextLength(hwnd) != 0;
}

// Shows the windows of a list from the bottom one to the topmost, which restores their order
// and leaves the topmost active. Windows that except holds stay hidden, and a window that has
// gone since it was recorded is passed over.
void ShowBottomUp(LList& list, LList* except) {
  for (void* entry = list.Last(); entry; entry = list.Prev()) {
    HWND hwnd = WindowOf(entry);
    if (!IsWindow(hwnd) || (except && HoldsWindow(*except, hwnd))) continue;
    ShowWindow(hwnd, SW_SHOW);
  }
}

}  // namespace

void PellagoBar::FollowDesktops() {
  platform::FollowDesktops(HWindow);
  OwnDesktops* desktops = DesktopsOfDesktop();
  if (!desktops) return;  // a manager with desktops coming later is a WM_DESKTOPCHANGE
  if (!IsOnDesktops && AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) {
    desktops_handover::HandOver(*this, *desktops);
  } else {
    desktop_screens::KeepCount(*this, *desktops, NumVScreens);
  }
  IsOnDesktops = 1;
  desktop_screens::Follow(*this, *desktops);
}

void PellagoBar::WMDesktopChange(TMessage&) {
  OwnDesktops* desktops = DesktopsOfDesktop();
  if (desktops && !IsOnDesktops) {
    FollowDesktops();
  } else if (desktops) {
    desktop_screens::Follow(*this, *desktops);
  } else if (IsOnDesktops) {
    IsOnDesktops = 0;
    if (OwnDesktops* before = platform::DesktopsBefore()) {
      desktops_handover::TakeOver(*this, *before);
    }
  }
}

void PellagoBar::GetTaskList(int num) {
  if (OwnDesktops* desktops = DesktopsOfDesktop()) {
    desktop_screens::Record(*this, *desktops);
    return;
  }
  LList& list = TaskList[num];
  list.DeleteAll();
  HWND hwnd = GetTopWindow(0);
  for (int examined = 0; hwnd && examined < kMaxWindowsExamined; ++examined) {
    if (IsUserWindow(hwnd, HWindow) && !AppendWindow(list, hwnd)) {
      ReportEntryFailure(HWindow, IsNoisy);
      return;
    }
    hwnd = GetNextWindow(hwnd, GW_HWNDNEXT);
  }
}

void PellagoBar::SwitchScreen(TMessage& Msg, int) {
  Hit hit = LayoutOf(*this).HitTest(Msg.LP().Lo);
  if (hit.section == Section::VScreen) SwitchToScreen(hit.index);
}

void PellagoBar::SwitchToScreen(int screen) {
  if (screen == VScreen || screen < 1 || screen >= kTaskLists) return;
  if (OwnDesktops* desktops = DesktopsOfDesktop()) {
    desktop_screens::SwitchTo(*this, *desktops, screen);
    return;
  }
  LList& leaving = TaskList[VScreen];
  LList& entering = TaskList[screen];
  GetTaskList(VScreen);
  for (void* entry = leaving.First(); entry; entry = leaving.Next()) {
    ShowWindow(WindowOf(entry), SW_HIDE);
  }
  ShowBottomUp(entering, &leaving);
  VScreen = static_cast<int16_t>(screen);
  RedrawScreenButtons(*this);
  entering.DeleteAll();
}

void PellagoBar::ConsolidateVScreens() {
  ShowAllWindows();
  VScreen = 1;
  InvalidateRect(HWindow, nullptr, TRUE);
}

void PellagoBar::ShowAllWindows() {
  if (OwnDesktops* desktops = DesktopsOfDesktop()) {
    desktop_screens::BringAllToFirst(*this, *desktops);
    return;
  }
  for (int screen = 1; screen < kTaskLists; ++screen) {
    ShowBottomUp(TaskList[screen], nullptr);
    TaskList[screen].DeleteAll();
  }
}

void PellagoBar::SetLastActiveWindow() {
  OwnDesktops* desktops = DesktopsOfDesktop();
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    // On the manager's desktops only a window of the current one: activating another would
    // switch back there, and the desktop may not have told yet of a switch just asked for.
    if (desktops && !desktop_screens::OnCurrentDesktop(*desktops, hwnd)) continue;
    if (IsUserWindow(hwnd, HWindow) && !IsIconic(hwnd)) {
      SetActiveWindow(hwnd);
      return;
    }
  }
}

void PellagoBar::Exit() {
  // On the desktop's own desktops the lists are read afresh: windows move between them
  // without the bar.
  if (OwnDesktops* desktops = DesktopsOfDesktop()) desktop_screens::Record(*this, *desktops);
  bool consolidated = false;
  if (AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    int answer =
        MessageBox(HWindow, kScreensOpenWarning, kAppName, MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL) return;
    ConsolidateVScreens();
    consolidated = true;
  }
  // The manager keeps the desktops it had before the bar asked for more.
  if (OwnDesktops* desktops = DesktopsOfDesktop()) {
    desktop_screens::KeepCount(
        *this, *desktops, 0,
        consolidated ? desktop_screens::InUse::First : desktop_screens::InUse::Windows);
  }
  if (AlarmTime[0]) IsChanged = 1;
  CloseWindow();
}

void PellagoBar::WMEndSession(TMessage& Msg) {
  if (!Msg.WParam) return;
  // The windows the bar hid itself come back, as no one is there to answer the question Exit
  // asks; a manager's desktops are the manager's, and their windows stay where they are.
  if (!DesktopsOfDesktop() && AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) {
    ConsolidateVScreens();
  }
  if (AlarmTime[0]) IsChanged = 1;
  CloseWindow();
}

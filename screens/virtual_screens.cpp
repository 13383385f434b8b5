// Virtual screens: the per-screen window lists, switching, consolidating, activation.
//
// A screen is the set of other programs' windows shown together. Leaving a screen records the
// windows on the desktop into its list and hides them; entering one shows the windows its list
// holds and forgets them, so the current screen's list is empty between operations.
#include "screens/window_list.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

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

// Redraws the screen buttons at once, when they are on the bar.
void RedrawScreenButtons(PellagoBar& bar) {
  BarLayout layout = LayoutOf(bar);
  if (!layout.vscreens) return;
  HDC dc = GetDC(bar.HWindow);
  if (!dc) return;
  HDC memDC = CreateCompatibleDC(dc);
  bar.DrawVScreen(dc, memDC, layout.VScreenStart());
  DeleteDC(memDC);
  ReleaseDC(bar.HWindow, dc);
}

}  // namespace

void PellagoBar::GetTaskList(int num) {
  LList& list = TaskList[num];
  list.DeleteAll();
  HWND hwnd = GetTopWindow(0);
  for (int examined = 0; hwnd && examined < kMaxWindowsExamined; ++examined) {
    if (IsUserWindow(hwnd, HWindow) && !AppendWindow(list, hwnd)) {
      if (IsNoisy) MessageBeep(MB_ICONHAND);
      MessageBox(HWindow, "Error allocating new item", kAppName, MB_ICONHAND);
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
  for (int screen = 1; screen < kTaskLists; ++screen) {
    ShowBottomUp(TaskList[screen], nullptr);
    TaskList[screen].DeleteAll();
  }
}

void PellagoBar::SetLastActiveWindow() {
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetNextWindow(hwnd, GW_HWNDNEXT)) {
    if (IsUserWindow(hwnd, HWindow) && !IsIconic(hwnd)) {
      SetActiveWindow(hwnd);
      return;
    }
  }
}

void PellagoBar::Exit() {
  if (AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    int answer =
        MessageBox(HWindow, kScreensOpenWarning, kAppName, MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL) return;
    ConsolidateVScreens();
  }
  if (AlarmTime[0]) IsChanged = 1;
  CloseWindow();
}

void PellagoBar::WMEndSession(TMessage& Msg) {
  if (!Msg.WParam) return;
  // No one is there to answer the question Exit asks: the windows of every screen come back.
  if (AnyHasEntries(TaskList, 1, kTaskLists - 1, VScreen)) ConsolidateVScreens();
  if (AlarmTime[0]) IsChanged = 1;
  CloseWindow();
}

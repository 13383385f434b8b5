// A started bar on the simulated desktop with helpers to open other programs' windows and read
// back the bar's window lists.
#pragma once

#include <initializer_list>
#include <vector>

#include "screens/window_list.h"
#include "tests/unit/support/sim_fixture.h"

class ScreensTest : public SimTest {
 protected:
  void SetUp() override { StartBar(); }

  // Opens windows so that the first one named ends topmost; returns them in the order named.
  std::vector<HWND> Open(std::initializer_list<const char*> titles) {
    std::vector<HWND> opened(titles.size());
    for (std::size_t i = titles.size(); i-- > 0;) opened[i] = sim.AddWindow(titles.begin()[i]);
    return opened;
  }
  // Makes screen current and opens the windows on it.
  std::vector<HWND> OpenOn(int screen, std::initializer_list<const char*> titles) {
    bar->SwitchToScreen(screen);
    return Open(titles);
  }
  // The handles a window list holds, first entry first.
  std::vector<HWND> Listed(int num) {
    std::vector<HWND> handles;
    LList& list = bar->TaskList[num];
    for (void* entry = list.First(); entry; entry = list.Next()) handles.push_back(WindowOf(entry));
    return handles;
  }
  bool Visible(HWND hwnd) { return sim.Window(hwnd)->visible; }
  // Which of the windows are shown, in the same order.
  std::vector<bool> Shown(const std::vector<HWND>& windows) {
    std::vector<bool> shown;
    for (HWND hwnd : windows) shown.push_back(Visible(hwnd));
    return shown;
  }
};

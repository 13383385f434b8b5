// What the end-to-end tests wait for instead of sleeping. The bar's window marks itself with
// _PELLAGO_READY once the message loop runs, and answers a _PELLAGO_SYNC client message (data: a
// counter) by setting _PELLAGO_SYNC_REPLY on itself to that counter once everything that came
// before the message was handled and painted. Before that reply it sets _PELLAGO_PRESSES
// (UTF8_STRING) on the window: when the last few button presses on the bar's windows came, as
// a JSON list of milliseconds of the monotonic clock, stamped as the bar read them, before FLTK
// and the logic had them, and _PELLAGO_MENUS: when the last few popup menus were asked for,
// once the logic had made their items and before their windows were made.
#pragma once

#include <X11/Xlib.h>

#include <set>
#include <vector>

#include "platform/common/recent_stamps.h"

namespace platform::x11 {

// Stamps a popup menu asked for, for the sync answers to tell.
void StampMenuAsked();

class TestHooks {
 public:
  TestHooks();
  ~TestHooks();
  TestHooks(const TestHooks&) = delete;
  TestHooks& operator=(const TestHooks&) = delete;

  // Called as the message loop waits: marks the window once per X window.
  void LoopRuns(Window window);

 private:
  struct Pending {
    Window window;
    long counter;
  };
  bool HandleEvent(const XEvent& event);
  static void BeforeWait(void* self);
  void AnswerSyncs();

  std::vector<Pending> pending_;
  std::set<Window> marked_;
  RecentStamps presses_;
  int handler_ = 0;
};

}  // namespace platform::x11

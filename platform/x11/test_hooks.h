// What the end-to-end tests wait for instead of sleeping. The bar's window marks itself with
// _PELLAGO_READY once the message loop runs, and answers a _PELLAGO_SYNC client message (data: a
// counter) by setting _PELLAGO_SYNC_REPLY on itself to that counter once everything that came
// before the message was handled and painted.
#pragma once

#include <X11/Xlib.h>

#include <set>
#include <vector>

namespace platform::x11 {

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
  int handler_ = 0;
};

}  // namespace platform::x11

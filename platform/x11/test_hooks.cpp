/*
 * Lets a test wait until the bar has caught up. The X event handler queues sync messages, and an
 * FLTK check answers them once no posted message is left, so a sync may stay queued over several
 * waits. Button presses are stamped in the same handler; menus are stamped from outside the class,
 * so their stamps live in one static list.
 */
#include "platform/x11/test_hooks.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "platform/desktop_state.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

namespace {

RecentStamps& AskedMenus() {
  static RecentStamps menus;
  return menus;
}

}  // namespace

void StampMenuAsked() {
  AskedMenus().Stamp();
}

TestHooks::TestHooks() {
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
  Fl::add_check(BeforeWait, this);
}

TestHooks::~TestHooks() {
  Fl::remove_check(BeforeWait, this);
  RemoveXEventHandler(handler_);
}

void TestHooks::LoopRuns(Window window) {
  if (!window || marked_.contains(window)) return;
  marked_.insert(window);
  XErrorTrap trap;
  SetLongProperty(window, XAtom("_PELLAGO_READY"), XA_CARDINAL, {1});
}

bool TestHooks::HandleEvent(const XEvent& event) {
  // The X server may give the id of a destroyed window to a later one, which must then be marked
  // afresh.
  if (event.type == DestroyNotify) marked_.erase(event.xdestroywindow.window);
  if (event.type == ButtonPress && fl_find(event.xbutton.window)) presses_.Stamp();
  if (event.type != ClientMessage || event.xclient.message_type != XAtom("_PELLAGO_SYNC")) {
    return false;
  }
  if (fl_find(event.xclient.window)) {
    pending_.push_back(Pending{event.xclient.window, event.xclient.data.l[0]});
  }
  // A sync for a window FLTK does not know also returns true, but is not queued and gets no
  // answer.
  return true;
}

// FLTK runs its checks before every wait, in the message loop and in every nested loop alike.
void TestHooks::BeforeWait(void* self) {
  static_cast<TestHooks*>(self)->AnswerSyncs();
}

void TestHooks::AnswerSyncs() {
  // Messages posted before the sync are handled first, by the loop they wait for.
  if (pending_.empty() || !state().posted.empty()) return;
  Fl::flush();
  std::vector<Pending> answering;
  // Emptying the queue first means that each sync is answered once.
  answering.swap(pending_);
  XErrorTrap trap;
  for (const Pending& sync : answering) {
    SetUtf8Property(sync.window, XAtom("_PELLAGO_PRESSES"), presses_.Json());
    SetUtf8Property(sync.window, XAtom("_PELLAGO_MENUS"), AskedMenus().Json());
    SetLongProperty(sync.window, XAtom("_PELLAGO_SYNC_REPLY"), XA_CARDINAL, {sync.counter});
  }
}

}  // namespace platform::x11

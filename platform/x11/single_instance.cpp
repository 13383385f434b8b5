/*
 * Marks the running copy by letting an invisible window own a selection whose name contains the
 * user id. AnotherRunning looks for an owner and claims the selection if there is none, while the
 * event handler notes a later loss of it and answers requests for its content. Needs an open
 * display from construction on.
 */
#include "platform/x11/single_instance.h"

#include <unistd.h>

#include <string>

#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"
#include "platform/x11/xlib/x_events.h"

namespace platform::x11 {

std::string InstanceSelectionName() {
  return "_PELLAGO_BAR_" + std::to_string(getuid());
}

SingleInstance::SingleInstance() {
  Display* display = XDisplay();
  selection_ = XAtom(InstanceSelectionName().c_str());
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // The window is never mapped; it exists because a selection must be owned by a window.
  marker_ = XCreateWindow(display, RootXWindow(), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                          CWOverrideRedirect, &attributes);
  handler_ = AddXEventHandler([this](const XEvent& event) { return HandleEvent(event); });
}

SingleInstance::~SingleInstance() {
  RemoveXEventHandler(handler_);
  if (XDisplay() && marker_) XDestroyWindow(XDisplay(), marker_);
}

bool SingleInstance::AnotherRunning() {
  if (owned_) return false;
  Display* display = XDisplay();
  Window owner = None;
  {
    ServerGrab grab;
    owner = XGetSelectionOwner(display, selection_);
    // The claim must stay inside the grab's block, as the server is released at its closing brace.
    if (owner == None) XSetSelectionOwner(display, selection_, marker_, CurrentTime);
  }
  if (owner != None) return true;
  // XSetSelectionOwner reports no failure, so ownership is read back; a claim that did not hold
  // counts as another copy running.
  owned_ = XGetSelectionOwner(display, selection_) == marker_;
  return !owned_;
}

bool SingleInstance::HandleEvent(const XEvent& event) {
  if (event.type == SelectionClear && event.xselectionclear.window == marker_) {
    // Someone else took the selection, so the next AnotherRunning asks the server again.
    owned_ = false;
    return true;
  }
  if (event.type == SelectionRequest && event.xselectionrequest.owner == marker_) {
    // The selection only marks the running copy; it has nothing to hand over.
    XEvent refusal{};
    refusal.xselection.type = SelectionNotify;
    refusal.xselection.requestor = event.xselectionrequest.requestor;
    refusal.xselection.selection = event.xselectionrequest.selection;
    refusal.xselection.target = event.xselectionrequest.target;
    // A property of None is the standard refusal; without an answer the requestor would wait until
    // its own timeout.
    refusal.xselection.property = None;
    refusal.xselection.time = event.xselectionrequest.time;
    XErrorTrap trap;
    XSendEvent(XDisplay(), refusal.xselection.requestor, False, 0, &refusal);
    return true;
  }
  return false;
}

}  // namespace platform::x11

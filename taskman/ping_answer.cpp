#include "taskman/ping_answer.h"

#include "taskman/x_properties.h"

namespace tasklist {

PingAnswer::PingAnswer(Display* display, Window window, Time time) : window_(window) {
  if (!HasProtocol(display, window, "_NET_WM_PING")) return;
  listening_ = XOpenDisplay(DisplayString(display));
  if (!listening_) return;
  Window root = DefaultRootWindow(listening_);
  protocols_ = XInternAtom(listening_, "WM_PROTOCOLS", False);
  ping_ = XInternAtom(listening_, "_NET_WM_PING", False);
  // The answer goes to the root window for those that listen to its children's changes. The
  // listening is asked for before the ping on the same connection, so no answer comes before.
  XSelectInput(listening_, root, SubstructureNotifyMask);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping_);
  event.xclient.data.l[1] = static_cast<long>(time);
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(listening_, window, False, NoEventMask, &event);
  XFlush(listening_);
  sent_ = true;
}

PingAnswer::~PingAnswer() {
  if (listening_) XCloseDisplay(listening_);
}

bool PingAnswer::Answered() {
  while (sent_ && !answered_ && XPending(listening_)) {
    XEvent event;
    XNextEvent(listening_, &event);
    const XClientMessageEvent& message = event.xclient;
    answered_ = event.type == ClientMessage && message.message_type == protocols_ &&
                message.format == 32 && static_cast<Atom>(message.data.l[0]) == ping_ &&
                static_cast<Window>(message.data.l[2]) == window_;
  }
  return answered_;
}

}  // namespace tasklist

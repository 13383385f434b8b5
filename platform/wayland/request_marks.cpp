/*
 * Tracks handled requests in two ways: Handled inspects the socket at once, while Sync queues a
 * callback with the current mark, and Done later raises handled_ to it.
 */
#include "platform/wayland/request_marks.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <wayland-client.h>

#include <algorithm>

namespace platform::wayland {

RequestMarks::~RequestMarks() {
  for (auto& [callback, mark] : syncs_) wl_callback_destroy(callback);
}

uint64_t RequestMarks::Handled() {
  // A failed flush, even one that merely found the socket full, leaves requests in the client's
  // buffer, so an empty socket would prove nothing.
  if (handled_ == marks_ || wl_display_flush(display_) < 0) return handled_;
  int unread = -1;
  if (ioctl(wl_display_get_fd(display_), SIOCOUTQ, &unread) == 0 && unread == 0) {
    handled_ = marks_;
  }
  return handled_;
}

void RequestMarks::AskHandled(uint64_t mark) {
  // With handled_ 3 and asked_ 5, mark 5 sends nothing, as its sync is under way; mark 6 sends
  // one.
  if (mark > handled_ && mark > asked_) Sync();
}

void RequestMarks::BufferDestroyed() {
  if (++destroyed_ >= kDestroyedPerSync) Sync();
}

void RequestMarks::Sync() {
  static const wl_callback_listener kListener{Done};
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &kListener, this);
  syncs_.emplace_back(callback, marks_);
  asked_ = marks_;
  destroyed_ = 0;
}

void RequestMarks::Done(void* self, wl_callback* callback, uint32_t) {
  auto* marks = static_cast<RequestMarks*>(self);
  auto answered = std::find_if(marks->syncs_.begin(), marks->syncs_.end(),
                               [callback](const auto& sync) { return sync.first == callback; });
  if (answered != marks->syncs_.end()) {
    // Handled may already have passed this older mark, so handled_ never goes back.
    marks->handled_ = std::max(marks->handled_, answered->second);
    marks->syncs_.erase(answered);
  }
  wl_callback_destroy(callback);
}

}  // namespace platform::wayland

/*
 * Mirrors the compositor's windows into list_ and sends requests back for them. Toplevel opens an
 * entry in handles_ for each new handle; the events that follow collect facts there, and only Done
 * passes them on, so the list never shows a half-told change. byWindow_ leads from a listed
 * window's HWND back to its handle, which Show, Activate and Close need. Closed takes the window
 * out of all three.
 */
#include "platform/wayland/foreign_toplevels.h"

#include <wayland-client.h>

#include "platform/wayland/connection.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace platform::wayland {

namespace {

// The handle's parent event came with version 3, and kHandleListener has an entry for it. A higher
// version could send events that the listener has no entry for.
constexpr uint32_t kManagerVersion = 3;

}  // namespace

struct HandleEvents {
  // Null for a handle without an entry, whose events are then ignored.
  static ForeignToplevels::Pending* Of(void* self, zwlr_foreign_toplevel_handle_v1* handle) {
    auto& handles = static_cast<ForeignToplevels*>(self)->handles_;
    auto found = handles.find(handle);
    return found == handles.end() ? nullptr : &found->second;
  }
  static void Title(void* self, zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
    if (Pending* pending = Of(self, handle)) pending->facts.title = title ? title : "";
  }
  static void AppId(void* self, zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
    if (Pending* pending = Of(self, handle)) pending->facts.appId = appId ? appId : "";
  }
  // Which output a window is on isn't kept, but the listener still needs the entry: libwayland
  // aborts on an event whose function is null.
  static void Output(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void State(void* self, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    Pending* pending = Of(self, handle);
    if (!pending) return;
    // The event carries the full set of states, so one that is missing from the array has ended
    // and both flags start from false.
    pending->facts.minimized = pending->facts.activated = false;
    const auto* values = static_cast<const uint32_t*>(states->data);
    // The array's size is in bytes: 8 bytes are two states.
    for (std::size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
      if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED) {
        pending->facts.minimized = true;
      }
      if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) {
        pending->facts.activated = true;
      }
    }
  }
  // The first Done gives the window its HWND, later ones only update it. The choice waits until
  // here because the app id is known only once the first batch of events is complete.
  static void Done(void* self, zwlr_foreign_toplevel_handle_v1* handle) {
    Pending* pending = Of(self, handle);
    if (!pending || pending->unlisted) return;
    auto* toplevels = static_cast<ForeignToplevels*>(self);
    if (!pending->hwnd) {
      // The program's own windows are its own handles; a full window table lists no more.
      if (pending->facts.appId != kOwnAppId) pending->hwnd = toplevels->list_.Add();
      // This is final: the handle's later Done events return at the top, even if a place in the
      // list becomes free.
      pending->unlisted = !pending->hwnd;
      if (pending->unlisted) return;
      toplevels->byWindow_[pending->hwnd] = handle;
    }
    toplevels->list_.Update(pending->hwnd, pending->facts);
    Changed(self);
  }
  static void Changed(void* self) {
    if (auto& changed = static_cast<ForeignToplevels*>(self)->changed_) changed();
  }
  // The entry's HWND is needed to clean up list_ and byWindow_, so handles_ is erased after them.
  // The callback runs last, when the window is gone everywhere, and only if it had been listed.
  static void Closed(void* self, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* toplevels = static_cast<ForeignToplevels*>(self);
    bool listed = false;
    if (Pending* pending = Of(self, handle); pending && pending->hwnd) {
      toplevels->list_.Remove(pending->hwnd);
      toplevels->byWindow_.erase(pending->hwnd);
      listed = true;
    }
    toplevels->handles_.erase(handle);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
    if (listed) Changed(self);
  }
  static void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}
  using Pending = ForeignToplevels::Pending;
};

namespace {

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    .title = HandleEvents::Title,
    .app_id = HandleEvents::AppId,
    .output_enter = HandleEvents::Output,
    .output_leave = HandleEvents::Output,
    .state = HandleEvents::State,
    .done = HandleEvents::Done,
    .closed = HandleEvents::Closed,
    .parent = HandleEvents::Parent,
};

}  // namespace

ForeignToplevels::ForeignToplevels(Connection& connection)
    : display_(connection.display()), seat_(connection.seat()) {
  // Null where the compositor doesn't offer the protocol; the list then stays empty and the
  // requests find no handle.
  manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(
      connection.BindOffered(zwlr_foreign_toplevel_manager_v1_interface, kManagerVersion));
  static const zwlr_foreign_toplevel_manager_v1_listener listener = {.toplevel = Toplevel,
                                                                     .finished = Finished};
  if (manager_) zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
}

ForeignToplevels::~ForeignToplevels() {
  // The compositor may still be telling of windows: the list waits for its end (finished), so
  // that nothing comes for a list that has gone. Nobody hears of those last windows.
  changed_ = nullptr;
  if (manager_) {
    zwlr_foreign_toplevel_manager_v1_stop(manager_);
    // Each roundtrip dispatches events, among them the one that calls Finished, which sets
    // manager_ to null and ends the loop. A failed connection ends it too, with a negative result.
    while (manager_ && wl_display_roundtrip(display_) >= 0) {
    }
  }
  for (auto& [handle, pending] : handles_) zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

void ForeignToplevels::Toplevel(void* self, zwlr_foreign_toplevel_manager_v1*,
                                zwlr_foreign_toplevel_handle_v1* handle) {
  // The entry comes before the listener, since Of drops the events of a handle it can't find.
  static_cast<ForeignToplevels*>(self)->handles_[handle] = Pending{};
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, self);
}

void ForeignToplevels::Finished(void* self, zwlr_foreign_toplevel_manager_v1* manager) {
  // The compositor destroyed its end; the windows already listed keep their handles.
  auto* toplevels = static_cast<ForeignToplevels*>(self);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  if (toplevels->manager_ == manager) toplevels->manager_ = nullptr;
}

// Null for an HWND that isn't in the list, such as one of the program's own windows.
zwlr_foreign_toplevel_handle_v1* ForeignToplevels::HandleOf(HWND hwnd) const {
  auto found = byWindow_.find(hwnd);
  return found == byWindow_.end() ? nullptr : found->second;
}

// list_ translates the show command into up to three separate requests, sent in this order so that
// a window is restored before it is activated. Activation names a seat, so it is left out without
// one.
void ForeignToplevels::Show(HWND hwnd, int cmdShow) {
  zwlr_foreign_toplevel_handle_v1* handle = HandleOf(hwnd);
  if (!handle) return;
  ToplevelRequests asked = list_.Show(hwnd, cmdShow);
  if (asked.minimize) zwlr_foreign_toplevel_handle_v1_set_minimized(handle);
  if (asked.restore) zwlr_foreign_toplevel_handle_v1_unset_minimized(handle);
  if (asked.activate && seat_) zwlr_foreign_toplevel_handle_v1_activate(handle, seat_);
}

void ForeignToplevels::Activate(HWND hwnd) {
  zwlr_foreign_toplevel_handle_v1* handle = HandleOf(hwnd);
  if (handle && seat_) zwlr_foreign_toplevel_handle_v1_activate(handle, seat_);
}

// Only asks the window to close. It may stay open, so its entry remains until the compositor
// reports Closed.
void ForeignToplevels::Close(HWND hwnd) {
  if (zwlr_foreign_toplevel_handle_v1* handle = HandleOf(hwnd)) {
    zwlr_foreign_toplevel_handle_v1_close(handle);
  }
}

}  // namespace platform::wayland

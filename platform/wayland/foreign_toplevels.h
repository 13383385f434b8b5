// Other programs' windows through the compositor's foreign toplevel manager (wlroots
// compositors): native and Xwayland windows alike, with their titles and states as they
// change. Binds the manager the connection found announced; without one the list stays empty. The
// program's own windows of controls (app id kOwnAppId) are not listed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/wayland/toplevel_list.h"

struct wl_display;
struct wl_seat;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

namespace platform::wayland {

class Connection;

// The app id of the program's own xdg toplevels.
constexpr const char* kOwnAppId = "pellago";

class ForeignToplevels {
 public:
  // Binds the manager; the windows arrive as the loop dispatches.
  explicit ForeignToplevels(Connection& connection);
  ~ForeignToplevels();
  ForeignToplevels(const ForeignToplevels&) = delete;
  ForeignToplevels& operator=(const ForeignToplevels&) = delete;

  // The compositor offers the manager.
  bool Offered() const { return manager_ != nullptr; }
  const ToplevelList& list() const { return list_; }
  // changed() is called when a listed window came, changed or closed.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // The app id the compositor gave the window, or "".
  std::string AppId(HWND hwnd) const { return list_.AppId(hwnd); }

  // Hides (minimizes), shows, restores or minimizes as ShowWindow asks.
  void Show(HWND hwnd, int cmdShow);
  // Asks the compositor to activate the window for the seat.
  void Activate(HWND hwnd);
  // Asks the compositor to ask the window's program to close it; the program decides.
  void Close(HWND hwnd);

 private:
  struct Pending {
    HWND hwnd = 0;  // given at the first done, unless the window is not to be listed
    bool unlisted = false;
    ToplevelFacts facts;
  };
  static void Toplevel(void* self, zwlr_foreign_toplevel_manager_v1*,
                       zwlr_foreign_toplevel_handle_v1* handle);
  static void Finished(void* self, zwlr_foreign_toplevel_manager_v1*);
  zwlr_foreign_toplevel_handle_v1* HandleOf(HWND hwnd) const;

  wl_display* display_;
  wl_seat* seat_;
  zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
  std::map<zwlr_foreign_toplevel_handle_v1*, Pending> handles_;
  std::unordered_map<HWND, zwlr_foreign_toplevel_handle_v1*> byWindow_;  // the listed ones
  ToplevelList list_;
  std::function<void()> changed_;

  friend struct HandleEvents;
};

}  // namespace platform::wayland

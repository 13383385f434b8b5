// Other programs' windows as the compositor lists them, and as the bar's logic enumerates them:
// each gets a handle of the shared window table when it comes and keeps it until it closes.
// The order stands in for a stacking order the compositor does not tell: the most recently
// activated window first, a new window above the others.
//
// The bar makes its screens by hiding windows; a compositor lets it only minimize them. A
// window the bar hid is not visible to the logic, whatever the compositor answers (a compositor
// may ignore the request), until the bar shows it again or the user brings it back elsewhere:
// activates it, or restores it after the compositor had minimized it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace platform::wayland {

// What the compositor last told of a window, complete (at its done event).
struct ToplevelFacts {
  std::string title;
  bool minimized = false;
  bool activated = false;
  std::string appId;  // a native client's app id, an X client's class
};

// What a ShowWindow asks of the compositor for a window.
struct ToplevelRequests {
  bool minimize = false;
  bool restore = false;
  bool activate = false;
};

class ToplevelList {
 public:
  ToplevelList() = default;
  ~ToplevelList();
  ToplevelList(const ToplevelList&) = delete;
  ToplevelList& operator=(const ToplevelList&) = delete;

  // A window came; its handle, or 0 when the window table is full (it is then not listed).
  HWND Add();
  // Its facts are complete, the first time or again.
  void Update(HWND hwnd, const ToplevelFacts& facts);
  // It closed: its handle goes back to the table.
  void Remove(HWND hwnd);

  bool Knows(HWND hwnd) const { return Find(hwnd) != nullptr; }
  // The windows whose facts are complete, the most recently activated first; kept until the
  // list changes, so that a walk through it asks for it at every step.
  const std::vector<HWND>& Order() const;
  // Where the window stands in Order(), or nothing when it is not there.
  std::optional<std::size_t> PlaceInOrder(HWND hwnd) const;
  // Counts the changes of the windows and their facts, so that what is worked out from them
  // is known to be current.
  uint64_t Changes() const { return changes_; }
  bool Visible(HWND hwnd) const;
  bool Iconic(HWND hwnd) const;
  std::string Title(HWND hwnd) const;
  std::string AppId(HWND hwnd) const;
  // The window the compositor reports activated, or 0.
  HWND Active() const;
  // What ShowWindow(hwnd, cmdShow) asks of the compositor; notes the bar's hiding.
  ToplevelRequests Show(HWND hwnd, int cmdShow);

 private:
  struct Entry {
    HWND hwnd = 0;
    ToplevelFacts facts;
    bool complete = false;
    uint64_t activatedAt = 0;  // the order's key
    bool hidden = false;       // hidden by the bar
    bool iconicWhenHidden = false;
  };
  Entry* Find(HWND hwnd);
  const Entry* Find(HWND hwnd) const;
  void Changed() {
    ++changes_;
    orderKept_ = false;
  }

  std::vector<Entry> entries_;
  std::unordered_map<HWND, std::size_t> places_;  // each entry's index in entries_
  uint64_t clock_ = 0;
  uint64_t changes_ = 0;
  mutable bool orderKept_ = false;
  mutable std::vector<HWND> order_;
  mutable std::unordered_map<HWND, std::size_t> placesInOrder_;
};

}  // namespace platform::wayland

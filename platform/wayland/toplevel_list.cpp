/*
 * Keeps the other programs' windows in the order they came and derives the rest from that. Add()
 * takes a handle, Update() fills in the facts and marks the entry complete, and only complete
 * entries appear in Order(). Additions and activations draw their sort key from one rising
 * counter, clock_, so a greater key means more recent. Update() and Remove() drop the cached
 * order, which the next Order() call builds again.
 */
#include "platform/wayland/toplevel_list.h"

#include <algorithm>

#include "platform/desktop_state.h"

namespace platform::wayland {

ToplevelList::~ToplevelList() {
  for (const Entry& entry : entries_) state().windows.Remove(entry.hwnd);
}

// The pointer goes into entries_, so it holds only until the next Add() or Remove().
ToplevelList::Entry* ToplevelList::Find(HWND hwnd) {
  auto at = places_.find(hwnd);
  return at == places_.end() ? nullptr : &entries_[at->second];
}

const ToplevelList::Entry* ToplevelList::Find(HWND hwnd) const {
  return const_cast<ToplevelList*>(this)->Find(hwnd);
}

HWND ToplevelList::Add() {
  // No target: messages to another program's window go nowhere.
  HWND hwnd = state().windows.Add(WindowSlot{nullptr, 0, 0});
  if (hwnd) {
    places_[hwnd] = entries_.size();
    // Not complete yet, so Order() leaves it out and the kept order stays valid.
    entries_.push_back(Entry{hwnd, {}, false, ++clock_});
  }
  return hwnd;
}

void ToplevelList::Update(HWND hwnd, const ToplevelFacts& facts) {
  Entry* entry = Find(hwnd);
  if (!entry) return;
  // Only a change to activated counts: a new title for the active window does not raise it again.
  bool activatedNow = facts.activated && !(entry->complete && entry->facts.activated);
  bool restoredNow = entry->complete && entry->facts.minimized && !facts.minimized;
  if (activatedNow) entry->activatedAt = ++clock_;
  // Brought back by the user, or by its program: it stands on the current screen again.
  if (entry->hidden && entry->complete && (activatedNow || restoredNow)) entry->hidden = false;
  entry->facts = facts;
  entry->complete = true;
  Changed();
}

void ToplevelList::Remove(HWND hwnd) {
  Entry* entry = Find(hwnd);
  if (!entry) return;
  state().windows.Remove(hwnd);
  std::size_t at = places_[hwnd];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  places_.erase(hwnd);
  // The entries behind the gap moved down by one: with index 1 of 4 removed, 2 and 3 become 1 and
  // 2.
  for (std::size_t i = at; i < entries_.size(); ++i) places_[entries_[i].hwnd] = i;
  Changed();
}

const std::vector<HWND>& ToplevelList::Order() const {
  if (orderKept_) return order_;
  std::vector<const Entry*> complete;
  for (const Entry& entry : entries_) {
    if (entry.complete) complete.push_back(&entry);
  }
  std::stable_sort(complete.begin(), complete.end(),
                   [](const Entry* a, const Entry* b) { return a->activatedAt > b->activatedAt; });
  order_.clear();
  placesInOrder_.clear();
  for (const Entry* entry : complete) {
    placesInOrder_[entry->hwnd] = order_.size();
    order_.push_back(entry->hwnd);
  }
  orderKept_ = true;
  return order_;
}

std::optional<std::size_t> ToplevelList::PlaceInOrder(HWND hwnd) const {
  // Called for its effect: it brings placesInOrder_ up to date.
  Order();
  auto at = placesInOrder_.find(hwnd);
  if (at == placesInOrder_.end()) return std::nullopt;
  return at->second;
}

bool ToplevelList::Visible(HWND hwnd) const {
  const Entry* entry = Find(hwnd);
  return entry && entry->complete && !entry->hidden;
}

bool ToplevelList::Iconic(HWND hwnd) const {
  const Entry* entry = Find(hwnd);
  if (!entry) return false;
  // While hidden, facts.minimized may only reflect the bar's own request, so the state from before
  // the hiding counts.
  return entry->hidden ? entry->iconicWhenHidden : entry->facts.minimized;
}

std::string ToplevelList::Title(HWND hwnd) const {
  const Entry* entry = Find(hwnd);
  return entry ? entry->facts.title : std::string();
}

std::string ToplevelList::AppId(HWND hwnd) const {
  const Entry* entry = Find(hwnd);
  return entry ? entry->facts.appId : std::string();
}

HWND ToplevelList::Active() const {
  for (const Entry& entry : entries_) {
    if (entry.complete && entry.facts.activated && !entry.hidden) return entry.hwnd;
  }
  return 0;
}

ToplevelRequests ToplevelList::Show(HWND hwnd, int cmdShow) {
  Entry* entry = Find(hwnd);
  if (!entry) return {};
  ToplevelRequests asked;
  switch (cmdShow) {
    case SW_HIDE:
      // A second hide would overwrite iconicWhenHidden with the minimized state the first one
      // asked for.
      if (entry->hidden) break;
      entry->hidden = true;
      entry->iconicWhenHidden = entry->facts.minimized;
      asked.minimize = !entry->facts.minimized;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      entry->hidden = false;
      asked.minimize = !entry->facts.minimized;
      break;
    default: {
      // A window minimized before the bar hid it comes back minimized, as it stood.
      bool iconic = Iconic(hwnd);
      bool restoring = cmdShow == SW_RESTORE;
      bool wasHidden = entry->hidden;
      entry->hidden = false;
      // A window hidden while open and since minimized is restored and activated by SW_SHOW, and
      // restored without activation by SW_SHOWNA; one minimized before the hiding gets no request
      // from either.
      asked.restore = restoring ? entry->facts.minimized : wasHidden && !iconic;
      asked.activate = cmdShow != SW_SHOWNA && (restoring || !iconic);
    }
  }
  return asked;
}

}  // namespace platform::wayland

/*
 * Places the floating windows of sway's focused workspace and reports how far that went. Cascade
 * and Tile both go through PlaceFloating, which gathers the windows, lets a callable work out the
 * rectangles, sends them to sway and derives the result from the numbers of floating and tiled
 * windows. Without sway nothing is moved and the result is CannotPlace. ArrangedNotice turns a
 * result into the sentence for the person.
 */
#include "taskman/wayland_arranging.h"

#include <algorithm>

#include "platform/wayland/sway_desktops.h"
#include "platform/wayland/wayland_desktop.h"
#include "taskman/arrangement.h"

namespace tasklist {

namespace {

struct Placeable {
  std::vector<wm_ipc::I3Window> floating;  // the topmost first
  int tiled = 0;
  Rect area;
};

Rect FromI3(const wm_ipc::I3Rect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

wm_ipc::I3Rect ToI3(const Rect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

// The shown windows of sway's focused workspace, as its tree tells them.
Placeable ShownOnWorkspace(platform::wayland::SwayDesktops& sway,
                           const std::vector<ListedWindow>& windows) {
  Placeable found;
  std::vector<wm_ipc::I3Window> shown;
  for (const ListedWindow& window : windows) {
    // Copied at once: a lookup may read the tree again, which drops the leaves read before.
    const wm_ipc::I3Window* leaf = window.iconic ? nullptr : sway.LeafOf(window.hwnd);
    // Minimized windows and those sway has no leaf for are left out, and so count neither as
    // floating nor as tiled.
    if (leaf) shown.push_back(*leaf);
  }
  // Asked for after the lookups, which may read the tree again, so the focus and the areas are no
  // older than the leaves copied above.
  const wm_ipc::I3Workspaces& tree = sway.screens().Tree();
  auto area = tree.areas.find(tree.focused);
  if (area != tree.areas.end()) found.area = FromI3(area->second);
  for (const wm_ipc::I3Window& leaf : shown) {
    if (leaf.workspace != tree.focused) continue;
    if (leaf.floating) {
      found.floating.push_back(leaf);
    } else {
      ++found.tiled;
    }
  }
  return found;
}

// Two floating windows and one tiled give SomeTiled, none and three give AllTiled, none and none
// give NoneShown.
Arranged Outcome(const Placeable& placeable) {
  if (placeable.floating.empty()) {
    return placeable.tiled ? Arranged::AllTiled : Arranged::NoneShown;
  }
  return placeable.tiled ? Arranged::SomeTiled : Arranged::Done;
}

// The callable gets the gathered windows themselves and may reorder them: place i goes to
// floating[i] as the order stands after the call.
template <typename Arrange>
Arranged PlaceFloating(const std::vector<ListedWindow>& windows, Arrange arrange) {
  platform::wayland::SwayDesktops* sway = platform::wayland::Desktop().Sway();
  if (!sway) return Arranged::CannotPlace;
  Placeable placeable = ShownOnWorkspace(*sway, windows);
  std::vector<Rect> places = arrange(placeable);
  for (std::size_t i = 0; i < places.size() && i < placeable.floating.size(); ++i) {
    sway->screens().Place(placeable.floating[i], ToI3(places[i]));
  }
  return Outcome(placeable);
}

}  // namespace

Arranged CascadeOnWayland(const std::vector<ListedWindow>& windows) {
  return PlaceFloating(windows, [](Placeable& placeable) {
    // The bottom window first; sway stacks the floating windows in the order of their focus,
    // which is the list's, so the topmost stays in front.
    std::reverse(placeable.floating.begin(), placeable.floating.end());
    // The last positive title height wins, which after the reversal is the one nearest the top:
    // heights of 24, 0 and 28 give a step of 28. Without any, kCascadeStep stays.
    int step = kCascadeStep;
    for (const wm_ipc::I3Window& window : placeable.floating) {
      if (window.titleHeight > 0) step = window.titleHeight;
    }
    // Cascade takes one smallest size per window; none is read from sway, so these are default
    // ones.
    std::vector<Size> smallest(placeable.floating.size());
    return Cascade(placeable.area, smallest, step);
  });
}

Arranged TileOnWayland(const std::vector<ListedWindow>& windows) {
  return PlaceFloating(windows, [](const Placeable& placeable) {
    // The order is not reversed here, so the topmost window gets the first tile.
    return Tile(placeable.area, static_cast<int>(placeable.floating.size()));
  });
}

Arranged ArrangeIconsOnWayland() {
  return Arranged::IconsNotKept;
}

// Returns a string for every result, never null, so callers may look at its first character
// straight away.
const char* ArrangedNotice(Arranged arranged) {
  switch (arranged) {
    case Arranged::SomeTiled:
      return "Only the floating windows were placed: the compositor tiles the others itself.";
    case Arranged::AllTiled:
      return "The compositor tiles these windows itself: only floating windows can be placed.";
    case Arranged::CannotPlace:
      return "The compositor does not let Task List move or size other programs' windows.";
    case Arranged::IconsNotKept:
      return "The compositor keeps the minimized windows: there are no icons to arrange.";
    // Named instead of left to a default, so a compiler that checks switches can point out a value
    // added later.
    case Arranged::Done:
    case Arranged::NoneShown:
      break;
  }
  return "";
}

}  // namespace tasklist

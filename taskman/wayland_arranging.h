// Cascade, Tile and Arrange Icons on a Wayland compositor. A client cannot place another
// program's window through the compositor's window list; under sway the floating windows can
// be moved and sized through its IPC, while sway places the tiled ones itself.
#pragma once

#include <vector>

#include "taskman/wayland_windows.h"

namespace tasklist {

enum class Arranged {
  Done,          // every shown window of the workspace was placed
  SomeTiled,     // the floating ones were placed; the compositor tiles the others
  AllTiled,      // the compositor tiles every shown window: none could be placed
  NoneShown,     // no window is shown on the workspace
  CannotPlace,   // the compositor lets no client place windows
  IconsNotKept,  // minimized windows are the compositor's: there are no icons to line up
};

// The shown windows of the focused workspace among those listed (the topmost first), cascaded
// over its area with the topmost in front, or tiled with the topmost in the first tile.
Arranged CascadeOnWayland(const std::vector<ListedWindow>& windows);
Arranged TileOnWayland(const std::vector<ListedWindow>& windows);
Arranged ArrangeIconsOnWayland();

// What the list tells the person after arranging, "" for nothing.
const char* ArrangedNotice(Arranged arranged);

}  // namespace tasklist

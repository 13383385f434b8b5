// Cascade, Tile and Arrange Icons carried out on the desktop's windows.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "taskman/window_list.h"

namespace tasklist {

// A minimized window lined up as an icon: its size, and the slot it stands in.
constexpr int kIconSize = 64;
constexpr int kIconSlot = 76;

// The shown (not minimized) windows of the list, the topmost first, cascaded over the work area
// with the topmost in front (each frame inside the work area, also a window that cannot be made
// as small as the cascade asks), or tiled with the topmost in the first tile.
void CascadeWindows(Display* display, const std::vector<TaskWindow>& windows, bool manager);
void TileWindows(Display* display, const std::vector<TaskWindow>& windows, bool manager);

enum class IconsArranged {
  Done,
  NoneMinimized,
  ManagerKeepsThem,  // a window manager hides minimized windows and draws no icons to line up
};

// Without a window manager, minimized windows stay on the screen: they are lined up as icons in
// slots along the bottom of the work area, each at icon size. A window manager keeps minimized
// windows itself.
IconsArranged ArrangeIcons(Display* display, const std::vector<TaskWindow>& windows, bool manager);

}  // namespace tasklist

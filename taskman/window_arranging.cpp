/*
 * Carries out the arranging commands on a list of windows given topmost first. The list is split
 * by the minimized flag, the rectangles are computed from the work area, and each rectangle is
 * applied to the window at the same index, so both vectors must keep the same order. The manager
 * flag comes from the caller and decides how frames are measured and whether icons are moved at
 * all. A closing XFlush sends what is still queued.
 */
#include "taskman/window_arranging.h"

#include <algorithm>
#include <optional>

#include "taskman/arrangement.h"
#include "taskman/window_requests.h"
#include "taskman/x_properties.h"

namespace tasklist {

namespace {

// The shown windows, the bottom one first.
std::vector<Window> ShownBottomFirst(const std::vector<TaskWindow>& windows) {
  std::vector<Window> shown;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->iconic) shown.push_back(it->id);
  }
  return shown;
}

// The height of a title bar: the top of the frame the window manager draws, when it tells it.
int CascadeStep(Display* display, const std::vector<Window>& windows) {
  for (Window window : windows) {
    std::optional<std::vector<long>> extents = LongsOf(display, window, "_NET_FRAME_EXTENTS");
    // The property holds left, right, top and bottom, so index 2 is the title bar: 4, 4, 28, 4
    // gives a step of 28. The first window with a positive top decides for all.
    if (extents && extents->size() >= 4 && (*extents)[2] > 0) {
      return static_cast<int>((*extents)[2]);
    }
  }
  return kCascadeStep;
}

}  // namespace

void CascadeWindows(Display* display, const std::vector<TaskWindow>& windows, bool manager) {
  std::vector<Window> shown = ShownBottomFirst(windows);
  std::vector<Size> smallest;
  for (Window window : shown) smallest.push_back(SmallestFrame(display, window, manager));
  std::vector<Rect> places = Cascade(WorkArea(display), smallest, CascadeStep(display, shown));
  for (std::size_t i = 0; i < places.size(); ++i) {
    PlaceFrame(display, shown[i], places[i], manager);
    // Going from the bottom window up, each raise puts a window above those before it, so the
    // topmost one ends in front.
    Raise(display, shown[i], manager);
  }
  XFlush(display);
}

void TileWindows(Display* display, const std::vector<TaskWindow>& windows, bool manager) {
  std::vector<Window> shown = ShownBottomFirst(windows);
  std::reverse(shown.begin(), shown.end());
  std::vector<Rect> places = Tile(WorkArea(display), static_cast<int>(shown.size()));
  for (std::size_t i = 0; i < places.size(); ++i) PlaceFrame(display, shown[i], places[i], manager);
  XFlush(display);
}

IconsArranged ArrangeIcons(Display* display, const std::vector<TaskWindow>& windows, bool manager) {
  std::vector<Window> minimized;
  for (const TaskWindow& window : windows) {
    if (window.iconic) minimized.push_back(window.id);
  }
  if (manager) return IconsArranged::ManagerKeepsThem;
  if (minimized.empty()) return IconsArranged::NoneMinimized;
  std::vector<Rect> slots =
      IconRows(WorkArea(display), static_cast<int>(minimized.size()), kIconSlot, kIconSlot);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Centres the icon in its slot: (76 - 64) / 2 leaves 6 pixels on each side.
    int margin = (kIconSlot - kIconSize) / 2;
    XMoveResizeWindow(display, minimized[i], slots[i].x + margin, slots[i].y + margin, kIconSize,
                      kIconSize);
  }
  XFlush(display);
  return IconsArranged::Done;
}

}  // namespace tasklist

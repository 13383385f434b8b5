/*
 * Builds the list of windows from what the X server tells at the moment of the call; nothing is
 * kept between calls. Whether a window manager runs is settled first, since it picks both the
 * source of the candidates and how strictly WM_STATE is judged. The candidates then pass filters
 * for desktop, state, type, class and title, and those left keep the order they came in.
 */
#include "taskman/window_list.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <optional>

#include "taskman/x_properties.h"

namespace tasklist {

namespace {

// ICCCM WM_STATE values.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;
// The _NET_WM_DESKTOP value of a window that stands on every desktop; it serves as the 32-bit mask
// too.
constexpr unsigned long kAllDesktops = 0xFFFFFFFF;
// The WM_CLASS class of the bar and of its menus and dialogs.
constexpr char kBarClass[] = "Pellago";

bool ListedType(Display* display, Window window) {
  std::optional<std::vector<long>> types = LongsOf(display, window, "_NET_WM_WINDOW_TYPE");
  // A window that states no type counts as a normal one.
  if (!types || types->empty()) return true;
  // Types are stated in order of preference and only the first is judged: a dock that names the
  // normal type second is still left out.
  Atom first = static_cast<Atom>(types->front());
  return first == AtomNamed(display, "_NET_WM_WINDOW_TYPE_NORMAL") ||
         first == AtomNamed(display, "_NET_WM_WINDOW_TYPE_DIALOG");
}

bool SkipsTaskLists(Display* display, Window window) {
  std::optional<std::vector<long>> states = LongsOf(display, window, "_NET_WM_STATE");
  if (!states) return false;
  long skip = static_cast<long>(AtomNamed(display, "_NET_WM_STATE_SKIP_TASKBAR"));
  return std::find(states->begin(), states->end(), skip) != states->end();
}

bool OnDesktop(Display* display, Window window, std::optional<long> current) {
  std::optional<long> desktop = LongOf(display, window, "_NET_WM_DESKTOP");
  // Without a stated desktop, or a current one to compare with, the window is kept.
  if (!desktop || !current) return true;
  // A 64-bit long may hold the item 0xFFFFFFFF as -1; the mask makes both forms equal.
  unsigned long number = static_cast<unsigned long>(*desktop) & kAllDesktops;
  return number == kAllDesktops || number == (static_cast<unsigned long>(*current) & kAllDesktops);
}

// The window as the list shows it, or nothing when it is left out. managed says whether a
// window manager keeps the window (its WM_STATE then tells whether it is shown).
std::optional<TaskWindow> Listed(Display* display, Window window, bool managed) {
  std::optional<long> state = LongOf(display, window, "WM_STATE");
  // A managed window with no WM_STATE, or a withdrawn one, is left out. Without a manager the
  // state may be missing, and only the value 3 then matters, as the mark of a minimized window.
  if (managed && (!state || (*state != kNormalState && *state != kIconicState))) {
    return std::nullopt;
  }
  if (!ListedType(display, window) || SkipsTaskLists(display, window)) return std::nullopt;
  if (ClassOf(display, window) == kBarClass) return std::nullopt;
  std::string title = TitleOf(display, window);
  if (title.empty()) return std::nullopt;
  return TaskWindow{window, title, state == kIconicState};
}

std::vector<Window> ManagedTopFirst(Display* display, Window root) {
  std::optional<std::vector<long>> stacking = LongsOf(display, root, "_NET_CLIENT_LIST_STACKING");
  // The fallback list is in order of first mapping, so reversed it starts with the newest window.
  if (!stacking) stacking = LongsOf(display, root, "_NET_CLIENT_LIST");
  std::vector<Window> windows;
  if (stacking) windows.assign(stacking->rbegin(), stacking->rend());
  return windows;
}

std::vector<Window> MappedChildrenTopFirst(Display* display, Window root) {
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> windows;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return windows;
  // XQueryTree gives the bottom child first, so counting down yields the topmost first; a count of
  // 0 skips the loop.
  for (unsigned int i = count; i-- > 0;) {
    XWindowAttributes attributes;
    // A child may be destroyed after the query; it is passed over.
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state == IsViewable && !attributes.override_redirect) {
      windows.push_back(children[i]);
    }
  }
  if (children) XFree(children);
  return windows;
}

}  // namespace

bool WindowManagerRunning(Display* display) {
  Window root = DefaultRootWindow(display);
  std::optional<long> check = LongOf(display, root, "_NET_SUPPORTING_WM_CHECK");
  if (!check || *check == 0) return false;
  Window checkWindow = static_cast<Window>(*check);
  // A manager that died can leave the root's property behind. Its check window is then gone, the
  // second read gives nothing, and the comparison with the first value fails.
  return LongOf(display, checkWindow, "_NET_SUPPORTING_WM_CHECK") == check;
}

std::vector<TaskWindow> ListTaskWindows(Display* display, Window own) {
  Window root = DefaultRootWindow(display);
  bool managed = WindowManagerRunning(display);
  std::optional<long> desktop =
      managed ? LongOf(display, root, "_NET_CURRENT_DESKTOP") : std::nullopt;
  std::vector<Window> candidates =
      managed ? ManagedTopFirst(display, root) : MappedChildrenTopFirst(display, root);
  std::vector<TaskWindow> windows;
  for (Window window : candidates) {
    if (window == own || !OnDesktop(display, window, desktop)) continue;
    if (std::optional<TaskWindow> listed = Listed(display, window, managed)) {
      windows.push_back(*listed);
    }
  }
  return windows;
}

}  // namespace tasklist

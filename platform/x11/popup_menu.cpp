#include "platform/x11/popup_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include <cstdint>
#include <set>

#include "platform/common/host_text.h"
#include "platform/common/placement.h"
#include "platform/desktop_state.h"
#include "platform/shortened_text.h"
#include "platform/x11/menu_click_through.h"
#include "platform/x11/monitors.h"
#include "platform/x11/test_hooks.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// Deeper than any menu of the program; a menu that contains itself stops here.
constexpr int kDeepestSubmenu = 8;

Fl_Menu_Item Terminator() {
  return Fl_Menu_Item{};
}

// An item's text as FLTK draws it in a menu, in pixels.
int MenuTextWidth(std::string_view text) {
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  return static_cast<int>(fl_width(text.data(), static_cast<int>(text.size())) + 0.5);
}

void AppendItems(HMENU handle, std::vector<Fl_Menu_Item>& items, std::deque<std::string>& labels,
                 std::set<HMENU>& open, int labelRoom) {
  const Menu* menu = state().menus.Find(handle);
  if (!menu || open.size() > kDeepestSubmenu || open.contains(handle)) return;
  open.insert(handle);
  long previous = -1;  // the item a separator draws its line under
  for (const MenuItem& source : menu->items) {
    if (source.flags & MF_SEPARATOR) {
      if (previous >= 0) items[static_cast<std::size_t>(previous)].flags |= FL_MENU_DIVIDER;
      continue;
    }
    std::string text = ToUtf8(source.text);
    if (labelRoom > 0) text = ShortenedToWidth(text, labelRoom, MenuTextWidth);
    labels.push_back(LiteralLabel(text));
    Fl_Menu_Item item{};
    item.text = labels.back().c_str();
    item.labeltype_ = FL_NORMAL_LABEL;
    if (source.flags & (MF_GRAYED | MF_DISABLED)) item.flags |= FL_MENU_INACTIVE;
    previous = static_cast<long>(items.size());
    if (source.flags & MF_POPUP) {
      item.flags |= FL_SUBMENU;
      items.push_back(item);
      AppendItems(source.popup, items, labels, open, labelRoom);
      items.push_back(Terminator());
    } else {
      item.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(source.id));
      items.push_back(item);
    }
  }
  open.erase(handle);
}

// The menu's top level as text: one line per item, "----" for a separator.
std::string MenuText(HMENU handle) {
  std::string text;
  if (const Menu* menu = state().menus.Find(handle)) {
    for (const MenuItem& item : menu->items) {
      text += (item.flags & MF_SEPARATOR ? std::string("----") : ToUtf8(item.text)) + "\n";
    }
  }
  return text;
}

// Puts the items on the menu's window as _PELLAGO_MENU, for programs that check which menu came
// up, and puts the window where it belongs. FLTK makes the window inside the popup call; its
// first wait finds it.
struct MenuWindowSetup {
  std::string text;
  MenuOwner owner;
  bool done = false;
};

void SetUpMenuWindow(void* data) {
  auto* setup = static_cast<MenuWindowSetup*>(data);
  if (setup->done) return;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (window->menu_window() && window->shown()) {
      SetUtf8Property(fl_xid(window), XAtom("_PELLAGO_MENU"), setup->text);
      const MenuOwner& owner = setup->owner;
      ScreenPoint at =
          PlaceMenu(window->w(), window->h(), owner.anchor, owner.rect, WorkAreaAt(owner.anchor));
      if (at.x != window->x() || at.y != window->y()) window->position(at.x, at.y);
      setup->done = true;
      return;
    }
  }
}

// FLTK's menu loop ends only on an event for the menu; once the display is gone none comes, so
// the menu is closed as Escape would close it.
void CloseMenuWithoutDisplay(void*) {
  if (!DisplayLost()) return;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (!window->menu_window()) continue;
    Fl::e_keysym = FL_Escape;
    window->handle(FL_KEYBOARD);
    return;
  }
}

}  // namespace

int MenuLabelRoom(ScreenPoint anchor) {
  // What FLTK puts beside the widest text: the frame, the margins and a submenu's arrow.
  int beside = 4 * FL_NORMAL_SIZE;
  return std::max(WorkAreaAt(anchor).w - beside, FL_NORMAL_SIZE);
}

std::vector<Fl_Menu_Item> BuildMenuItems(HMENU menu, std::deque<std::string>& labels,
                                         int labelRoom) {
  std::vector<Fl_Menu_Item> items;
  std::set<HMENU> open;
  AppendItems(menu, items, labels, open, labelRoom);
  items.push_back(Terminator());
  return items;
}

UINT RunPopupMenu(HMENU menu, const MenuOwner& owner) {
  StampMenuAsked();
  std::deque<std::string> labels;
  std::vector<Fl_Menu_Item> items = BuildMenuItems(menu, labels, MenuLabelRoom(owner.anchor));
  if (items.size() < 2 || DisplayLost()) return 0;  // nothing to show, or nowhere
  if (PressClosedThisMenu(owner.anchor)) return 0;
  MenuWindowSetup setup{MenuText(menu), owner};
  if (!owner.window) setup.owner.rect = ScreenRect{owner.anchor.x, owner.anchor.y, 0, 0};
  // FLTK opens a menu below the rectangle it is given, or above it where it does not fit
  // below; given the bar's rows, above is above the bar. Its coordinates are those of the window
  // of the last event.
  int dx = Fl::event_x_root() - Fl::event_x();
  int dy = Fl::event_y_root() - Fl::event_y();
  const ScreenRect& bar = setup.owner.rect;
  PressWatch presses;
  Fl::add_check(SetUpMenuWindow, &setup);
  Fl::add_check(CloseMenuWithoutDisplay);
  const Fl_Menu_Item* chosen =
      items.front().pulldown(owner.anchor.x - dx, bar.y - dy, 0, owner.anchor.y - bar.y);
  Fl::remove_check(CloseMenuWithoutDisplay);
  Fl::remove_check(SetUpMenuWindow, &setup);
  if (!chosen && presses.Last() && !DisplayLost()) PassClosingPress(owner, *presses.Last());
  if (!chosen || chosen->submenu()) return 0;
  return static_cast<UINT>(reinterpret_cast<intptr_t>(chosen->user_data()));
}

}  // namespace platform::x11

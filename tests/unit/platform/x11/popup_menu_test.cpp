// The platform's menus as the items of an FLTK popup.
#include "platform/x11/popup_menu.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/desktop_state.h"

using platform::x11::BuildMenuItems;

namespace {

// The item carries the command's number itself in its user data pointer, which is cast back and
// not followed.
UINT IdOf(const Fl_Menu_Item& item) {
  return static_cast<UINT>(reinterpret_cast<intptr_t>(item.user_data()));
}

class PopupMenu : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetState(); }
  // An FLTK menu item keeps a pointer to its text and no copy, so the strings must outlive the
  // items. A deque leaves its elements where they are when more are added at the end, as a vector
  // might not.
  std::deque<std::string> labels;
};

}  // namespace

TEST_F(PopupMenu, SeparatorsBecomeDividersUnderTheItemBefore) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);  // nothing above it: no line
  AppendMenu(menu, MF_STRING, 1, "Exit Pellago");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "Exit Windows");
  AppendMenu(menu, MF_STRING | MF_DISABLED, 3, "Restart Windows");

  std::vector<Fl_Menu_Item> items = BuildMenuItems(menu, labels);

  // Of the six entries appended the three commands remain, and the closing item makes four. The
  // second of the two separators in a row adds nothing.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_STREQ(items[0].label(), "Exit Pellago");
  EXPECT_EQ(IdOf(items[0]), 1);
  EXPECT_EQ(items[0].flags, FL_MENU_DIVIDER);
  EXPECT_EQ(items[1].flags, FL_MENU_INACTIVE);
  EXPECT_EQ(IdOf(items[1]), 2);
  // Greyed and disabled entries come out the same, as FLTK has one inactive state.
  EXPECT_EQ(items[2].flags, FL_MENU_INACTIVE);
  EXPECT_EQ(items[3].label(), nullptr);  // the end of the menu
}

TEST_F(PopupMenu, PopupsBecomeSubmenusWithTheirOwnEnd) {
  HMENU go = CreatePopupMenu();
  HMENU screen = CreatePopupMenu();
  AppendMenu(screen, MF_STRING, 51, "Switch to");
  AppendMenu(go, MF_STRING, 18, "Launch Named Item...");
  AppendMenu(go, MF_POPUP, screen, "Virtual Screen 1");
  AppendMenu(go, MF_SEPARATOR, 0, nullptr);
  AppendMenu(go, MF_STRING, 19, "Consolidate Virtual Screens");

  std::vector<Fl_Menu_Item> items = BuildMenuItems(go, labels);

  // The menu is one flat list: 18, the submenu's title, 51, the submenu's end, 19 and the end of
  // the whole.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(IdOf(items[0]), 18);
  EXPECT_STREQ(items[1].label(), "Virtual Screen 1");
  // The separator follows the popup in its menu, so the line belongs to the submenu's title and
  // not to the items just before it in the list.
  EXPECT_EQ(items[1].flags, FL_SUBMENU | FL_MENU_DIVIDER);
  EXPECT_EQ(IdOf(items[2]), 51);
  EXPECT_EQ(items[3].label(), nullptr);  // the end of the submenu
  EXPECT_EQ(IdOf(items[4]), 19);
  EXPECT_EQ(items[5].label(), nullptr);
}

TEST_F(PopupMenu, LabelsShowTheLogicsTextAsItIs) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 101, "ann@host caf\xe9");
  std::vector<Fl_Menu_Item> items = BuildMenuItems(menu, labels);
  // FLTK reads a single @ in a label as the start of a symbol, so it is doubled to be drawn as
  // one. The byte e9 becomes the two UTF-8 bytes c3 a9, the form FLTK draws.
  EXPECT_STREQ(items[0].label(), "ann@@host caf\xc3\xa9");
}

TEST_F(PopupMenu, AMenuInsideItselfEnds) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "One");
  AppendMenu(menu, MF_POPUP, menu, "Again");
  std::vector<Fl_Menu_Item> items = BuildMenuItems(menu, labels);
  ASSERT_EQ(items.size(), 4u);  // One, Again (empty), its end, the end
  // The inner entry stays a submenu but with nothing in it; following the menu into itself again
  // would not end.
  EXPECT_EQ(items[1].flags, FL_SUBMENU);
  EXPECT_EQ(items[2].label(), nullptr);
}

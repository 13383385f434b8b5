// Popup menus of the desktop's own: their entries from the platform's menus, keys and pointer
// over their panes, where the panes open, what they draw.
#include <gtest/gtest.h>

#include "platform/controls/menu_placement.h"
#include "platform/controls/popup_menu.h"
#include "platform/desktop_state.h"
#include "tests/unit/platform/controls/control_test_support.h"

namespace {

using namespace controls_test;
using namespace platform::controls;

// Builds platform menus, turns them into entries with MenuEntries and drives a PopupMenu over
// these by keys and pointer, reading its panes, its chosen id and whether it has ended. The
// fixture's menu go mixes plain, grayed, submenu and separator items, so that the tests can use
// fixed entry indexes: 0 Launch, 1 grayed, 2 the submenu, 3 the line, 4 the last item. The
// placement test needs no menu: it checks only the anchors and adjustments worked out for a first
// pane and for a submenu.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    // The menus live in the platform's shared state, so it is reset before the first one is
    // created.
    platform::ResetState();
    HMENU screen = CreatePopupMenu();
    AppendMenu(screen, MF_STRING, 51, "&Switch to");
    AppendMenu(screen, MF_STRING, 52, "&Rename...");
    go = CreatePopupMenu();
    AppendMenu(go, MF_SEPARATOR, 0, nullptr);  // nothing above it: no line
    AppendMenu(go, MF_STRING, 18, "&Launch Named Item...");
    AppendMenu(go, MF_STRING | MF_GRAYED, 20, "&Grayed");
    AppendMenu(go, MF_POPUP, screen, "&Virtual Screen 1");
    AppendMenu(go, MF_SEPARATOR, 0, nullptr);
    AppendMenu(go, MF_SEPARATOR, 0, nullptr);
    AppendMenu(go, MF_STRING, 19, "Caf\xe9");
    AppendMenu(go, MF_SEPARATOR, 0, nullptr);
  }

  HMENU go;
};

TEST_F(MenuTest, EntriesKeepOnlySeparatorsThatDrawALine) {
  std::vector<MenuEntry> entries = MenuEntries(go);
  // Eight items come down to five: the separators at the top and the bottom go, and the two in a
  // row count as one. The indexes below rely on this size, hence the ASSERT.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].id, 18u);
  EXPECT_TRUE(entries[1].disabled);
  EXPECT_TRUE(entries[2].opensSubmenu);
  EXPECT_EQ(entries[2].submenu.size(), 2u);
  EXPECT_TRUE(entries[3].separator);
  EXPECT_EQ(entries[4].text, "Caf\xc3\xa9");
  // A menu that holds itself stops where it comes round.
  HMENU loop = CreatePopupMenu();
  AppendMenu(loop, MF_STRING, 1, "One");
  // The item is put straight into the state's list, with the menu's own handle as its submenu.
  platform::state().menus.Find(loop)->items.push_back(
      platform::MenuItem{MF_POPUP, 0, loop, "Again"});
  std::vector<MenuEntry> looped = MenuEntries(loop);
  ASSERT_EQ(looped.size(), 2u);
  EXPECT_TRUE(looped[1].opensSubmenu);
  // The entry stays and still says that it opens a submenu, but the submenu is empty, which ends
  // the descent.
  EXPECT_TRUE(looped[1].submenu.empty());
}

TEST_F(MenuTest, KeysMoveOverWhatCanBeChosenAndOpenSubmenus) {
  PopupMenu menu(MenuEntries(go), 13, 1);
  // Nothing is lit at first, so the first Down lights entry 0 and the second goes from 0 past 1 to
  // 2.
  menu.Key(Key(XKB_KEY_Down));
  menu.Key(Key(XKB_KEY_Down));  // over the grayed entry
  EXPECT_EQ(menu.panes()[0].highlighted, 2);
  menu.Key(Key(XKB_KEY_Right));
  ASSERT_EQ(menu.panes().size(), 2u);
  EXPECT_EQ(menu.panes()[1].highlighted, 0);
  // Left closes only the submenu's pane; the first pane stays open with entry 2 lit, from where Up
  // goes on.
  menu.Key(Key(XKB_KEY_Left));
  EXPECT_EQ(menu.panes().size(), 1u);
  menu.Key(Key(XKB_KEY_Up));  // over the grayed entry again
  menu.Key(Key(XKB_KEY_Up));  // round the top to the last entry
  EXPECT_EQ(menu.panes()[0].highlighted, 4);
  menu.Key(Key(XKB_KEY_Return));
  EXPECT_TRUE(menu.ended());
  EXPECT_EQ(menu.chosen(), 19u);
}

TEST_F(MenuTest, MnemonicsChooseAndEscChoosesNothing) {
  struct Case {
    std::vector<KeyPress> keys;
    UINT chosen;
    bool ended;
  } const kCases[] = {
      {{Typed("l")}, 18, true},
      {{Typed("g")}, 0, false},  // grayed: never chosen
      {{Typed("v"), Typed("r")}, 52, true},
      {{Typed("v"), Key(XKB_KEY_Escape)}, 0, true},
  };
  // After "v" the next key goes to the submenu just opened, so "r" finds Rename there, while Esc
  // ends the whole menu and not just that pane. An id of 0 stands both for an open menu and for
  // one left without a choice, so ended() is checked as well.
  for (const Case& c : kCases) {
    PopupMenu menu(MenuEntries(go), 13, 1);
    for (const KeyPress& key : c.keys) menu.Key(key);
    EXPECT_EQ(menu.chosen(), c.chosen);
    EXPECT_EQ(menu.ended(), c.ended);
  }
}

TEST_F(MenuTest, ThePointerLightsOpensAndChoosesOnRelease) {
  PopupMenu menu(MenuEntries(go), 13, 1);
  // This reference is used only until the submenu opens; afterwards the panes are fetched from the
  // menu again, as opening one changes their list.
  const MenuPane& top = menu.panes()[0];
  auto middle = [](const MenuPane& pane, int entry) {
    const PixelRect& at = pane.RectOf(entry);
    return std::pair{at.x + at.w / 2, at.y + at.h / 2};
  };
  auto [gx, gy] = middle(top, 1);
  // The first argument is the index of the pane, and the point is counted from that pane's own
  // corner.
  menu.Pointer(0, Motion(gx, gy));
  EXPECT_EQ(menu.panes()[0].highlighted, -1);  // a grayed entry is not lit
  menu.Pointer(0, Release(gx, gy));
  EXPECT_FALSE(menu.ended());
  unsigned layers = menu.layers();
  auto [vx, vy] = middle(top, 2);
  menu.Pointer(0, Motion(vx, vy));  // resting on it opens its submenu
  EXPECT_EQ(menu.panes().size(), 2u);
  EXPECT_NE(menu.layers(), layers);
  // Releasing on an entry with a submenu chooses nothing: the menu stays open for a choice in the
  // second pane.
  menu.Pointer(0, Release(vx, vy));
  EXPECT_FALSE(menu.ended());
  auto [sx, sy] = middle(menu.panes()[1], 1);
  menu.Pointer(1, Motion(sx, sy));
  menu.Pointer(1, Release(sx, sy));
  EXPECT_EQ(menu.chosen(), 52u);
  PopupMenu dismissed(MenuEntries(go), 13, 1);
  dismissed.Dismiss();
  EXPECT_TRUE(dismissed.ended());
  EXPECT_EQ(dismissed.chosen(), 0u);
}

TEST(MenuPlacementTest, BelowTheBarFlippedAboveItSubmenusBeside) {
  PanePlacement below = MenuPlacement(120, 200, 40, 18, 18);
  // The anchor is one pixel wide at x 40 and as high as the bar, so a pane hung from its bottom
  // edge, or flipped over its top, stays clear of the bar.
  EXPECT_EQ(below.anchorRect, (PixelRect{40, 0, 1, 18}));
  EXPECT_EQ(below.anchor, Edge::kBottomLeft);
  EXPECT_EQ(below.gravity, Edge::kBottomRight);
  EXPECT_EQ(below.adjustment, kFlipY | kSlideX);  // never slid over the bar
  // An anchor inside the bar still hangs the pane below the whole strip.
  EXPECT_EQ(MenuPlacement(120, 200, 40, 10, 36).anchorRect.h, 36);
  PanePlacement beside = SubmenuPlacement(90, 60, PixelRect{2, 30, 150, 22});
  EXPECT_EQ(beside.anchorRect, (PixelRect{2, 30, 150, 22}));
  EXPECT_EQ(beside.anchor, Edge::kTopRight);
  // The reverse of the first pane's pair: a submenu changes sides across and slides up or down, so
  // it does not cover the entry it belongs to.
  EXPECT_EQ(beside.adjustment, kFlipX | kSlideY);
}

TEST_F(MenuTest, DrawsTheLitEntryInTheSelectionColours) {
  PopupMenu menu(MenuEntries(go), 13, 1);
  menu.Key(Key(XKB_KEY_Down));
  const MenuPane& pane = menu.panes()[0];
  platform::pixels::Image image(pane.width(), pane.height());
  pane.Draw(image);
  WriteShot(image, "menu");
  auto at = [&image](int x, int y) { return image.At(x, y); };
  const PixelRect& lit = pane.RectOf(0);
  // Two pixels in from the corner the entry's background shows, not its text.
  EXPECT_EQ(at(lit.x + 2, lit.y + 2), kNavy);
  const PixelRect& other = pane.RectOf(4);
  EXPECT_EQ(at(other.x + 2, other.y + 2), 0xC0C0C0u);
}

}  // namespace

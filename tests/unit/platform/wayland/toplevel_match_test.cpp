// Matching the foreign toplevel list's windows to the leaves of sway's tree.

#include <gtest/gtest.h>

#include "platform/wayland/sway_desktops.h"

namespace {

using platform::wayland::MatchToplevels;
using platform::wayland::ToplevelKey;

// The other fields keep their defaults, so a match can rest only on app id, title and focus.
wm_ipc::I3Window Leaf(const char* appId, const char* name, bool focused = false) {
  wm_ipc::I3Window leaf;
  leaf.appId = appId;
  leaf.name = name;
  leaf.focused = focused;
  return leaf;
}

TEST(ToplevelMatch, TellsWindowsApartByAppIdTitleAndFocus) {
  struct Case {
    const char* what;
    std::vector<ToplevelKey> toplevels;
    std::vector<wm_ipc::I3Window> leaves;
    // Maps a toplevel's handle to the index of its leaf in `leaves`: {1, 1} means handle 1 stands
    // at leaves[1].
    std::map<HWND, std::size_t> expected;
  };
  // Better matches are settled before weaker ones, whatever the order of the toplevels. In the
  // renamed case, window 2 takes leaf 0 by its title "beta", and only then does window 1 get leaf
  // 1 by app id; served first come, first served, window 1 could have taken leaf 0. Focus decides
  // only among leaves alike in app id and title, so a stale activation does not pull a window to
  // another title's leaf.
  const Case cases[] = {
      {"by title",
       {{1, "foot", "alpha"}, {2, "foot", "beta"}},
       {Leaf("foot", "beta"), Leaf("foot", "alpha")},
       {{1, 1}, {2, 0}}},
      {"the app id first: the same title of another program is not the window",
       {{1, "foot", "same"}},
       {Leaf("xterm", "same"), Leaf("foot", "same")},
       {{1, 1}}},
      {"the activated window is the focused leaf among alike ones",
       {{1, "foot", "foot"}, {2, "foot", "foot", true}},
       {Leaf("foot", "foot", true), Leaf("foot", "foot")},
       {{1, 1}, {2, 0}}},
      {"a window still reported activated after the focus moved keeps its own title's leaf",
       {{1, "foot", "alpha", true}, {2, "foot", "beta"}},
       {Leaf("foot", "alpha"), Leaf("foot", "beta", true)},
       {{1, 0}, {2, 1}}},
      {"a title changed since the tree was read: by app id, after the exact ones",
       {{1, "foot", "renamed"}, {2, "foot", "beta"}},
       {Leaf("foot", "beta"), Leaf("foot", "old")},
       {{1, 1}, {2, 0}}},
      {"alike windows around the activated one take the alike leaves left, in order",
       {{1, "foot", "foot"}, {2, "foot", "foot", true}, {3, "foot", "foot"}},
       {Leaf("foot", "foot"), Leaf("foot", "foot", true), Leaf("foot", "foot")},
       {{1, 0}, {2, 1}, {3, 2}}},
      {"by app id alone after the titled ones took theirs",
       {{1, "foot", "new"}, {2, "foot", "b"}, {3, "foot", "a"}},
       {Leaf("foot", "a"), Leaf("foot", "old"), Leaf("foot", "b")},
       {{1, 1}, {2, 2}, {3, 0}}},
      {"no leaf for it: left out, and no leaf taken twice",
       {{1, "foot", "a"}, {2, "foot", "b"}, {3, "mpv", "c"}},
       {Leaf("foot", "a")},
       {{1, 0}}},
  };
  for (const Case& c : cases) {
    // The whole map is compared, so a window without a leaf must be absent from it. In the last
    // case window 2 finds the only "foot" leaf taken by window 1.
    EXPECT_EQ(MatchToplevels(c.toplevels, c.leaves), c.expected) << c.what;
  }
}

}  // namespace

// Other programs' windows as the compositor lists them: their handles, their order of
// activation, and the hiding and showing the bar's screens ask for.
#include "platform/wayland/toplevel_list.h"

#include <gtest/gtest.h>

#include "platform/desktop_state.h"

using platform::wayland::ToplevelFacts;
using platform::wayland::ToplevelList;
using platform::wayland::ToplevelRequests;

namespace {

// A fact left out is passed as false or empty, so each Update in these tests hands over a full
// set.
ToplevelFacts Facts(const char* title, bool minimized = false, bool activated = false,
                    const char* appId = "") {
  return ToplevelFacts{title, minimized, activated, appId};
}

}  // namespace

TEST(ToplevelList, HandlesComeFromTheWindowTableAndGoBackWhenTheWindowCloses) {
  // The window table belongs to the whole process, so its size is compared with the count before
  // the test and not with zero.
  std::size_t before = platform::state().windows.Size();
  {
    ToplevelList list;
    HWND a = list.Add();
    ASSERT_NE(a, 0);
    // Add only reserves the handle; the window enters the order with its first Update.
    EXPECT_TRUE(list.Order().empty()) << "listed before its facts are complete";
    list.Update(a, Facts("editor"));
    EXPECT_EQ(list.Order(), std::vector<HWND>{a});
    EXPECT_EQ(list.Title(a), "editor");
    list.Remove(a);
    EXPECT_FALSE(list.Knows(a));
    EXPECT_EQ(platform::state().windows.Size(), before);
    // This window gets no Update and no Remove, so only the list's destructor can give its handle
    // back.
    list.Add();
  }
  EXPECT_EQ(platform::state().windows.Size(), before) << "the list's end frees its handles";
}

TEST(ToplevelList, TheMostRecentlyActivatedComesFirstAndANewWindowAboveTheOthers) {
  ToplevelList list;
  HWND a = list.Add(), b = list.Add();
  list.Update(a, Facts("a"));
  list.Update(b, Facts("b"));
  // Neither window is activated: b leads because its first Update came after a's.
  EXPECT_EQ(list.Order(), (std::vector<HWND>{b, a}));
  list.Update(a, Facts("a", false, true));
  EXPECT_EQ(list.Order(), (std::vector<HWND>{a, b}));
  EXPECT_EQ(list.Active(), a);
  list.Update(a, Facts("a renamed", false, true));  // still active: no new activation
  // A report without activation changes b's facts but does not raise it above a.
  list.Update(b, Facts("b", false, false));
  EXPECT_EQ(list.Order(), (std::vector<HWND>{a, b}));
  EXPECT_EQ(list.Title(a), "a renamed");
}

TEST(ToplevelList, AWindowClosingAmongOthersLeavesTheRestAndTheirPlacesAsTheyWere) {
  ToplevelList list;
  HWND a = list.Add(), b = list.Add(), c = list.Add();
  list.Update(a, Facts("a", false, false, "editor"));
  list.Update(b, Facts("b"));
  list.Update(c, Facts("c"));
  uint64_t before = list.Changes();
  list.Remove(b);
  // The test relies only on the counter growing, not on the size of the step.
  EXPECT_GT(list.Changes(), before);
  // The first updates came as a, b, c, which gives the order c, b, a; with b gone, a moves up from
  // place 2 to 1.
  EXPECT_EQ(list.Order(), (std::vector<HWND>{c, a}));
  EXPECT_EQ(list.PlaceInOrder(a), 1u);
  // No place is told apart from place 0, which belongs to the first window.
  EXPECT_EQ(list.PlaceInOrder(b), std::nullopt);
  EXPECT_EQ(list.Title(c), "c");
  EXPECT_EQ(list.AppId(a), "editor");
  list.Update(a, Facts("a", false, true));  // activated: it comes first
  EXPECT_EQ(list.Order(), (std::vector<HWND>{a, c}));
  EXPECT_EQ(list.PlaceInOrder(c), 1u);
}

TEST(ToplevelList, ShowingAsksTheCompositorWhatEachCommandNeeds) {
  struct Case {
    const char* what;
    bool minimized;  // the compositor's state before
    bool hiddenFirst;
    int cmdShow;
    ToplevelRequests asked;
    // Both are what the list answers right after Show, with no Update in between. Restoring a
    // minimized window therefore still expects iconic to be true: the restore is only asked for,
    // and the compositor has not yet reported it done.
    bool visible, iconic;
  };
  // The requests stand in the order minimize, restore, activate. What SW_SHOW asks after a hiding
  // depends on the state before it: a window that was not minimized was minimized by the hiding,
  // so it needs restore and activate, while one already minimized is merely visible again and
  // nothing is asked.
  const Case cases[] = {
      {"hiding minimizes", false, false, SW_HIDE, {true, false, false}, false, false},
      {"hiding a minimized window asks nothing", true, false, SW_HIDE, {}, false, true},
      {"hiding twice asks once", false, true, SW_HIDE, {}, false, false},
      {"showing a hidden window restores and activates",
       false,
       true,
       SW_SHOW,
       {false, true, true},
       true,
       false},
      {"a window minimized before its hiding comes back minimized",
       true,
       true,
       SW_SHOW,
       {},
       true,
       true},
      {"restoring un-minimizes it", true, true, SW_RESTORE, {false, true, true}, true, true},
      // As a bar that was killed left it on a compositor that minimizes: a new bar lists it
      // on its current screen, and choosing it restores it.
      {"a window found minimized is listed and restored",
       true,
       false,
       SW_RESTORE,
       {false, true, true},
       true,
       true},
      {"showing a shown window only activates it",
       false,
       false,
       SW_SHOW,
       {false, false, true},
       true,
       false},
      {"showing without activating", false, true, SW_SHOWNA, {false, true, false}, true, false},
      {"minimizing", false, false, SW_MINIMIZE, {true, false, false}, true, false},
  };
  for (const Case& c : cases) {
    ToplevelList list;
    HWND w = list.Add();
    list.Update(w, Facts("w", c.minimized));
    // The requests of this first hiding are dropped; only those of the Show under test are
    // compared.
    if (c.hiddenFirst) list.Show(w, SW_HIDE);
    ToplevelRequests asked = list.Show(w, c.cmdShow);
    EXPECT_EQ(asked.minimize, c.asked.minimize) << c.what;
    EXPECT_EQ(asked.restore, c.asked.restore) << c.what;
    EXPECT_EQ(asked.activate, c.asked.activate) << c.what;
    EXPECT_EQ(list.Visible(w), c.visible) << c.what;
    EXPECT_EQ(list.Iconic(w), c.iconic) << c.what;
  }
}

TEST(ToplevelList, AHiddenWindowStaysHiddenUntilTheUserBringsItBack) {
  ToplevelList list;
  HWND w = list.Add();
  list.Update(w, Facts("w", false, true));
  list.Show(w, SW_HIDE);
  // A compositor that ignores the request still reports it shown and active.
  list.Update(w, Facts("w renamed", false, true));
  // Activated was true before the hiding and is still true, so the report brings no new activation
  // and the window stays hidden.
  EXPECT_FALSE(list.Visible(w));
  EXPECT_EQ(list.Active(), 0);
  // Minimized, then restored elsewhere: it is back on the current screen.
  list.Update(w, Facts("w", true, false));
  // Being reported minimized is just what the hiding asked for, so it is no sign of the user. The
  // next report, going from minimized to not minimized, is one.
  EXPECT_FALSE(list.Visible(w));
  list.Update(w, Facts("w", false, false));
  EXPECT_TRUE(list.Visible(w));
  // Activated elsewhere while hidden: back as well.
  list.Show(w, SW_HIDE);
  // The last report said not activated, so this one is a real change, unlike the repeated
  // activated report after the first hiding.
  list.Update(w, Facts("w", false, true));
  EXPECT_TRUE(list.Visible(w));
}

// Presses routed by the hit rule, the right button's rules, dragging by the logo, minimizing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/support/recording_bar.h"

namespace {

using Calls = std::vector<std::string>;
const std::string kHandBack = "SetLastActiveWindow";

class Mouse : public RecordingBarTest {
 protected:
  // The default bar with two launch lists: 334 pixels wide.
  RecordingBar& StartWithTwoLists() {
    RecordingBar& b = StartRecordingBar();
    AddLaunchList(b, "One", {"a"});
    AddLaunchList(b, "Two", {"a", "b"});
    // The width is worked out anew only here: 238 without lists plus 48 for each of the two
    // buttons. What this layout records is then forgotten, so that a test sees only its own
    // presses.
    b.SetDim();
    sim.RunPending();
    ForgetStartUp();
    return b;
  }
  // What a press did: the operations called, the menus opened and the drag or minimize begun.
  Calls Pressed() {
    // The order is fixed, not that of the events: calls first, then menus, then the state flags.
    // That is why "minimized" stands after both hand-backs in the table.
    Calls seen = rec->calls;
    for (const auto& menu : sim.menus) seen.push_back("menu at " + std::to_string(menu.x));
    if (rec->IsButtonDown) seen.push_back("drag");
    if (rec->IsMinimized) seen.push_back("minimized");
    return seen;
  }
  void Reset() {
    // The presses are sent without a release, so the drag has to be ended by hand. A minimized bar
    // is toggled back, or the next press would meet another layout; the repaint this causes is
    // drained before the records are cleared.
    rec->IsButtonDown = 0;
    if (rec->IsMinimized) rec->MaxMinimize();
    sim.RunPending();
    ForgetStartUp();
  }
  RECT BarRect() { return sim.Window(rec->HWindow)->rect; }
};

// The rows press the first and last pixel of a section, so an edge that shifts by one shows up.
// Three pad buttons of 16 pixels fill 16 to 63, for example, and the row at 334 is the first pixel
// past the bar. SwitchScreen records the press and then the left edge of the screens, 124.
struct PressCase {
  int x;
  Calls left;  // a right press does the same on the control pad, launch and minimize buttons
};

// The bar at (20, 1): menus open at its x plus the button's left edge.
const PressCase kPresses[] = {
    {0, {kHandBack, "drag"}},
    {15, {kHandBack, "drag"}},
    {16, {kHandBack, "menu at 36"}},
    {31, {kHandBack, "menu at 36"}},
    {32, {kHandBack, "Control"}},
    {47, {kHandBack, "Control"}},
    {48, {kHandBack, "Go"}},
    {63, {kHandBack, "Go"}},
    {64, {kHandBack, "SetAlarm", kHandBack}},
    {123, {kHandBack, "SetAlarm", kHandBack}},
    {124, {kHandBack, "SwitchScreen 124 124"}},
    {141, {kHandBack, "SwitchScreen 141 124"}},
    {177, {kHandBack, "SwitchScreen 177 124"}},
    {178, {kHandBack}},  // viewer
    {225, {kHandBack}},  // printer
    {226, {kHandBack, "LaunchButton 0"}},
    {273, {kHandBack, "LaunchButton 0"}},
    {274, {kHandBack, "LaunchButton 1"}},
    {321, {kHandBack, "LaunchButton 1"}},
    {322, {kHandBack, kHandBack, "minimized"}},
    {333, {kHandBack, kHandBack, "minimized"}},
    {334, {kHandBack}},
    {2000, {kHandBack}},
};

TEST_F(Mouse, LeftPressRoutedByHitRule) {
  StartWithTwoLists();
  for (const PressCase& press : kPresses) {
    sim.LeftDown(rec->HWindow, press.x, 9);
    EXPECT_EQ(Pressed(), press.left) << "x = " << press.x;
    Reset();
  }
}

TEST_F(Mouse, RightPressActsOnPadLaunchAndMinimizeOnly) {
  StartWithTwoLists();
  for (const PressCase& press : kPresses) {
    // Elsewhere a right press does nothing at all, not even hand the activation back. Past the
    // right end, at 334 and 2000, it does so just as a left press does.
    bool likeLeft = (press.x >= 16 && press.x < 64) || press.x >= 226;
    sim.RightDown(rec->HWindow, press.x, 9);
    EXPECT_EQ(Pressed(), likeLeft ? press.left : Calls{}) << "x = " << press.x;
    Reset();
  }
  // Both ends of the accepted height: 0 and 18 still give the hand-back and the menu, 19 gives
  // nothing.
  for (int y : {0, 18}) {
    sim.RightDown(rec->HWindow, 20, y);
    EXPECT_EQ(Pressed().size(), 2u) << "y = " << y;
    Reset();
  }
  sim.RightDown(rec->HWindow, 20, 19);
  EXPECT_EQ(Pressed(), Calls{}) << "below the bar";
}

TEST_F(Mouse, WithoutControlPadRightPressBeforeLaunchButtonsDoesNothing) {
  RecordingBar& b = StartWithTwoLists();
  b.IsMinimized = 1;
  b.ControlHideMin = 1;
  b.LaunchHideMin = 0;
  // The sections close up over the hidden pad: 16 + 60 for the clock is 76, three screens of 18
  // reach 130, two launch buttons of 48 reach 226.
  b.SetDim();  // logo, clock 16, screens 76, launch buttons 130, minimize 226
  sim.LeftDown(b.HWindow, 16, 9);
  EXPECT_EQ(b.calls, (Calls{kHandBack, "SetAlarm", kHandBack})) << "x = 16 is the clock";
  b.calls.clear();
  // The first and last pixels of the clock and of the screens. 16 and 75 belong to the clock here
  // but would be beside or past the Stop button with the pad shown, so the rule must follow the
  // current layout.
  for (int x : {16, 75, 76, 129}) sim.RightDown(b.HWindow, x, 9);
  EXPECT_EQ(b.calls, Calls{});
  sim.RightDown(b.HWindow, 130, 9);
  EXPECT_EQ(b.calls, (Calls{kHandBack, "LaunchButton 0"}));
}

TEST_F(Mouse, PressAndReleaseWithoutMoveIsNoDrag) {
  RecordingBar& b = StartRecordingBar();
  sim.LeftDown(b.HWindow, 5, 5);
  EXPECT_EQ(b.IsButtonDown, 1);
  // The point where the bar was grabbed, from which later moves are measured.
  EXPECT_EQ(b.offsX, 5);
  EXPECT_EQ(b.offsY, 5);
  sim.LeftUp(b.HWindow, 5, 5);
  EXPECT_EQ(b.IsButtonDown, 0);
  EXPECT_EQ(b.IsChanged, 0);
  EXPECT_TRUE(sim.texts.empty()) << "no repaint";
  // The press confines the cursor to the bar's rectangle, 238 by 18 at (20, 1); the release
  // records an empty entry.
  ASSERT_EQ(sim.clips.size(), 2u);
  ASSERT_TRUE(sim.clips[0]);
  EXPECT_EQ(sim.clips[0]->left, 20);
  EXPECT_EQ(sim.clips[0]->top, 1);
  EXPECT_EQ(sim.clips[0]->right, 258);
  EXPECT_EQ(sim.clips[0]->bottom, 19);
  EXPECT_FALSE(sim.clips[1]) << "the cursor is free again";
  EXPECT_EQ(b.calls, (Calls{kHandBack, kHandBack}));
}

TEST_F(Mouse, MoveWithoutChangeStillEndsADrag) {
  RecordingBar& b = StartRecordingBar();
  sim.LeftDown(b.HWindow, 5, 5);
  sim.MouseMove(b.HWindow, 5, 5);
  // A move message alone makes it a drag, even with no distance covered, so the release marks the
  // settings changed and repaints.
  EXPECT_EQ(b.IsMoving, 1);
  EXPECT_EQ(b.Attr.X, 20);
  EXPECT_EQ(sim.clips.size(), 1u) << "nothing moved, the confinement stays";
  sim.LeftUp(b.HWindow, 5, 5);
  EXPECT_EQ(b.IsMoving, 0);
  EXPECT_EQ(b.IsChanged, 1);
  EXPECT_FALSE(sim.texts.empty()) << "repainted";
}

TEST_F(Mouse, DragMovesBarToTopAndCursorConfinementWithIt) {
  RecordingBar& b = StartRecordingBar();
  HWND other = sim.AddWindow("Editor");
  sim.LeftDown(b.HWindow, 8, 9);
  sim.MouseMove(b.HWindow, 18, 13);  // 10 right, 4 down
  sim.MouseMove(b.HWindow, 2, 3);    // the cursor stays at the same bar point while it moves
  // Mouse positions are relative to the bar, which has moved in between. The first move adds 18 -
  // 8 = 10 and 13 - 9 = 4, giving (30, 5); the second adds 2 - 8 = -6 and 3 - 9 = -6, giving (24,
  // -1). The top may thus leave the screen.
  EXPECT_EQ(b.Attr.X, 20 + 10 - 6);
  EXPECT_EQ(b.Attr.Y, 1 + 4 - 6);
  RECT r = BarRect();
  EXPECT_EQ(r.left, 24);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right - r.left, 238) << "the size is kept";
  EXPECT_EQ(sim.ZOrder().front(), b.HWindow) << "above " << other;
  // One confinement from the press and one from each move.
  ASSERT_EQ(sim.clips.size(), 3u);
  EXPECT_EQ(sim.clips[1]->left, 30);
  EXPECT_EQ(sim.clips[1]->top, 5);
  EXPECT_EQ(sim.clips[2]->left, 24);
  EXPECT_EQ(sim.clips[2]->bottom, 17);
  // Cleared so that the texts found below can only come from the release.
  sim.texts.clear();
  sim.LeftUp(b.HWindow, 2, 3);
  EXPECT_EQ(b.IsChanged, 1);
  EXPECT_FALSE(sim.texts.empty());
  EXPECT_FALSE(sim.clips.back());
  sim.MouseMove(b.HWindow, 40, 9);
  EXPECT_EQ(b.Attr.X, 24) << "no drag once the button is up";
}

TEST_F(Mouse, MinimizeToggleResizesWithoutMarkingChanged) {
  RecordingBar& b = StartRecordingBar();
  sim.LeftDown(b.HWindow, 226, 9);
  EXPECT_EQ(b.IsMinimized, 1);
  // Minimizing takes away the viewer and the printer, 48 pixels together, so the button that
  // restores the bar is now at 178.
  EXPECT_EQ(b.Attr.W, 190);
  RECT r = BarRect();
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right - r.left, 190);
  sim.RightDown(b.HWindow, 178, 9);  // the right button too, with the launch buttons hidden
  EXPECT_EQ(b.IsMinimized, 0);
  EXPECT_EQ(b.Attr.W, 238);
  EXPECT_EQ(b.IsChanged, 0);
}

}  // namespace

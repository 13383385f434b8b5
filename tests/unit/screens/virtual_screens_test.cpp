// Virtual screens: recording, switching, consolidating, handing back activation, exiting.
#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop_state.h"
#include "tests/unit/support/screens_fixture.h"

namespace {

using VirtualScreens = ScreensTest;
using Handles = std::vector<HWND>;
using Flags = std::vector<bool>;

// One flag for each window, in the order of the handles given to Shown, so a mismatch tells which
// window is wrong.
const Flags kAllHidden3{false, false, false};
const Flags kAllShown3{true, true, true};

// The mouse position travels in lParam, x in the low word and y in the high word, as Windows packs
// it for button messages.
TMessage PressAt(int x) {
  return TMessage{0, WM_LBUTTONDOWN, 1, MAKELONG(x, 5), 0};
}

TEST_F(VirtualScreens, PressOnAScreenButtonSwitchesToTheScreenUnderIt) {
  // Three screens after the control pad and the clock: screen 1 covers 124 to 141.
  struct Case {
    int x;
    int screen;
  };
  Handles w = Open({"W1", "W2", "W3"});
  // Each button is 18 pixels wide, so the cases sit on the edges: 141 - 124 = 17 is still in the
  // first button, 142 - 124 = 18 starts the second, 159 - 124 = 35 ends it, and 177 - 124 = 53 is
  // the last pixel of the third.
  for (Case c : {Case{124, 1}, Case{141, 1}, Case{142, 2}, Case{159, 2}, Case{177, 3}}) {
    SCOPED_TRACE(c.x);
    // Taken before the press, because a press on the current screen's button must leave the
    // stacking order exactly as it was.
    Handles zOrder = sim.ZOrder();
    TMessage press = PressAt(c.x);
    bar->SwitchScreen(press, 124);
    EXPECT_EQ(bar->VScreen, c.screen);
    if (c.screen == 1) {
      // The current screen's button records, hides and shows nothing.
      EXPECT_EQ(Shown(w), kAllShown3);
      EXPECT_TRUE(Listed(1).empty());
      EXPECT_EQ(sim.ZOrder(), zOrder);
    } else {
      EXPECT_EQ(Shown(w), kAllHidden3);
      // The windows now sit on the list of the screen they left, which is what a later switch back
      // works from.
      EXPECT_EQ(Listed(1), w);
    }
    // Every case starts from screen 1 with its windows showing and its list empty; without the
    // return the next press would be judged from the wrong screen.
    bar->SwitchToScreen(1);
  }
}

// A window is put on its screen's list at the moment that screen is left, and the list is emptied
// when the screen returns. The test follows one full round trip, with windows on both sides.
TEST_F(VirtualScreens, SwitchParksOneScreenAndRestoresTheOtherInItsOrder) {
  Handles w = Open({"W1", "W2", "W3"});
  bar->SwitchToScreen(2);
  EXPECT_EQ(bar->VScreen, 2);
  EXPECT_EQ(Shown(w), kAllHidden3);
  EXPECT_EQ(Listed(1), w) << "topmost first";
  EXPECT_TRUE(Listed(2).empty());
  EXPECT_TRUE(Visible(bar->HWindow));

  // Opened while screen 2 is current, so these are recorded for screen 2 at the next switch,
  // although nothing lists them yet.
  Handles a = Open({"A1", "A2"});
  bar->SwitchToScreen(1);
  EXPECT_EQ(Shown(a), (Flags{false, false}));
  EXPECT_EQ(Shown(w), kAllShown3);
  Handles zOrder = sim.ZOrder();
  // The hidden A windows remain in the stacking order, so it is the first three places that must
  // hold W1, W2 and W3 again. Showing them one by one in the wrong sequence would reverse them.
  EXPECT_EQ(Handles(zOrder.begin(), zOrder.begin() + 3), w);
  EXPECT_EQ(GetActiveWindow(), w[0]);
  EXPECT_TRUE(Listed(1).empty()) << "the current screen is not tracked";
  EXPECT_EQ(Listed(2), a);
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(VirtualScreens, MinimizedWindowsMoveWithTheirScreenWhileUntitledOnesStay) {
  HWND icon = sim.AddWindow("Icon", true, true);
  HWND untitled = sim.AddWindow("");
  HWND hidden = sim.AddWindow("Hidden", false);
  HWND plain = sim.AddWindow("Plain");
  bar->SwitchToScreen(3);
  // A window added later lies above the earlier ones, hence Plain before Icon. The untitled window
  // and the hidden one are missing from the list, each for its own reason: no title, and not
  // visible.
  EXPECT_EQ(Listed(1), (Handles{plain, icon}));
  EXPECT_FALSE(Visible(icon));
  EXPECT_FALSE(Visible(plain));
  EXPECT_TRUE(Visible(untitled));
  // The bar has a title and is visible too, yet recording must leave it out, or the user would
  // lose the buttons that lead back.
  EXPECT_TRUE(Visible(bar->HWindow));

  bar->SwitchToScreen(1);
  EXPECT_TRUE(Visible(icon));
  EXPECT_TRUE(sim.Window(icon)->iconic) << "comes back minimized";
  EXPECT_TRUE(Visible(plain));
  EXPECT_FALSE(Visible(hidden)) << "a window hidden by its program is not ours to show";
}

// W is entered for two screens in turn: on list 1 by the first switch, then on list 2 when screen
// 2 is left while W is visible. The later entry decides, so returning to screen 1 must not show
// it.
TEST_F(VirtualScreens, WindowShownAgainByItsProgramBelongsToTheScreenItAppearsOn) {
  HWND w = Open({"W"})[0];
  bar->SwitchToScreen(2);
  ShowWindow(w, SW_SHOW);  // its program shows it while screen 1 is away

  bar->SwitchToScreen(1);
  EXPECT_FALSE(Visible(w)) << "just recorded for screen 2, so it stays hidden with it";
  EXPECT_EQ(Listed(2), Handles{w});
  EXPECT_TRUE(Listed(1).empty()) << "its old entry went with the rest of screen 1's list";

  bar->SwitchToScreen(2);
  EXPECT_TRUE(Visible(w));
}

TEST_F(VirtualScreens, RecordingExaminesOnlyTheTop31Windows) {
  Handles below;
  for (int i = 0; i < 39; ++i) below.push_back(sim.AddWindow("W" + std::to_string(i)));
  sim.AddWindow("");  // topmost, examined but not recorded
  bar->SwitchToScreen(2);
  // Of the 31 windows examined one is untitled, which leaves 30: below[38] down to below[9]. The
  // nine with index 0 to 8 lie too deep and stay visible on the new screen.
  ASSERT_EQ(Listed(1).size(), 30u);
  for (int i = 0; i < 39; ++i) {
    // below[38] is the second window from the top; the 30 under the untitled one are recorded.
    EXPECT_EQ(Visible(below[i]), i < 9) << below[i];
  }
}

// A bar that notes each drawing of its screen buttons.
class ButtonNotingBar : public PellagoBar {
 public:
  using PellagoBar::PellagoBar;
  // Filled in during the drawing call itself, because the contexts are released before the switch
  // returns and could not be looked up afterwards.
  struct Drawing {
    int offs;
    int screen;
    bool onWindowDC;
    bool withMemoryDC;
  };
  // Replaces the real drawing and does not call it. The two handles are looked up in the
  // platform's table, where a context's window and paint fields tell a window context from one of
  // BeginPaint or a memory context.
  void DrawVScreen(HDC DC, HDC memDC, int offs) override {
    auto* dc = platform::state().deviceContexts.Find(DC);
    auto* mem = platform::state().deviceContexts.Find(memDC);
    // VScreen is read at the time of the call, which proves the switch sets it before it draws.
    // The pointer tests come first, so an unknown handle gives false instead of a crash.
    drawings.push_back(
        Drawing{offs, VScreen, dc && dc->window == HWindow && !dc->paint, mem && !mem->window});
  }
  std::vector<Drawing> drawings;
};

TEST_F(VirtualScreens, SwitchRedrawsTheScreenButtonsAtOnceWhereTheyStand) {
  // The fixture's own bar has to go first, since the noting bar takes its place in both app and
  // bar.
  StopBar();
  app = std::make_unique<Pellago>(kAppName, 1, 0, "", SW_SHOWNORMAL);
  auto* noting = new ButtonNotingBar(nullptr, kAppName, 1, 0);
  app->MainWindow = bar = noting;
  ASSERT_TRUE(app->MakeWindow(noting));
  struct Case {
    int16_t minimized, controlHide, timeHide, screensHide;
    int offs;  // -1: the buttons are not on the bar and are not drawn
  };
  // On a full bar the hide flags do not count, so the first case gives 124. On a minimized one a
  // hidden section gives up its width: 124 - 48 = 76 without the control pad, 124 - 60 = 64
  // without the clock, and 124 - 48 - 60 = 16 without both.
  for (Case c : {Case{0, 1, 1, 1, 124}, Case{1, 0, 0, 0, 124}, Case{1, 1, 0, 0, 76},
                 Case{1, 0, 1, 0, 64}, Case{1, 1, 1, 0, 16}, Case{1, 0, 0, 1, -1}}) {
    SCOPED_TRACE(c.offs);
    noting->IsMinimized = c.minimized;
    noting->ControlHideMin = c.controlHide;
    noting->TimeHideMin = c.timeHide;
    noting->VScreenHideMin = c.screensHide;
    noting->drawings.clear();
    // Alternating between 1 and 2 makes each case a real switch; choosing the current screen again
    // would do nothing and draw nothing.
    int screen = noting->VScreen == 1 ? 2 : 1;
    noting->SwitchToScreen(screen);
    EXPECT_EQ(noting->VScreen, screen);
    if (c.offs < 0) {
      EXPECT_TRUE(noting->drawings.empty());
      continue;
    }
    // An ASSERT, because the lines below index the first drawing. Exactly one is expected: the
    // buttons must not be drawn twice for one switch.
    ASSERT_EQ(noting->drawings.size(), 1u);
    EXPECT_EQ(noting->drawings[0].offs, c.offs);
    EXPECT_EQ(noting->drawings[0].screen, screen) << "drawn for the new current screen";
    EXPECT_TRUE(noting->drawings[0].onWindowDC);
    EXPECT_TRUE(noting->drawings[0].withMemoryDC);
    EXPECT_EQ(platform::state().deviceContexts.Size(), 0u) << "both contexts given back";
  }
}

TEST_F(VirtualScreens, ConsolidationBringsEveryScreenBackFromAnyScreen) {
  for (int from : {1, 2, 3}) {
    SCOPED_TRACE(from);
    Handles all = OpenOn(1, {"W"});
    for (int screen : {2, 3}) all.push_back(OpenOn(screen, {"S"})[0]);
    bar->SwitchToScreen(from);
    // Works off what the switches left to repaint, so that the dirty mark found later can come
    // from the consolidation alone.
    sim.RunPending();
    ASSERT_FALSE(sim.IsDirty(bar->HWindow));
    bar->ConsolidateVScreens();
    EXPECT_EQ(bar->VScreen, 1);
    EXPECT_EQ(Shown(all), kAllShown3);
    // Goes through the lists of all screens from 1 up, including numbers above the three in use.
    for (int num = 1; num < kTaskLists; ++num) EXPECT_TRUE(Listed(num).empty()) << num;
    EXPECT_TRUE(sim.IsDirty(bar->HWindow)) << "the whole bar repaints";
    // Windows left over from this round would be recorded along with the next round's and spoil
    // its lists.
    for (HWND hwnd : all) sim.RemoveWindow(hwnd);
  }
}

TEST_F(VirtualScreens, LoweringTheNumberOfScreensLeavesTheirWindowsToConsolidationAndExit) {
  bar->NumVScreens = 5;
  HWND far = OpenOn(5, {"Far"})[0];
  bar->SwitchToScreen(1);
  // Screen 5 has no button from here on, but its list still holds the window. Lowering the number
  // neither moves nor shows anything.
  bar->NumVScreens = 3;
  EXPECT_FALSE(Visible(far));
  EXPECT_EQ(Listed(5), Handles{far});

  // The answer is set before Exit, since the box is answered while Exit is still running.
  sim.AnswerBox(IDCANCEL);
  bar->Exit();
  ASSERT_EQ(sim.boxes.size(), 1u) << "the warning covers all nine lists";
  bar->ConsolidateVScreens();
  EXPECT_TRUE(Visible(far));
  EXPECT_TRUE(Listed(5).empty());
}

TEST_F(VirtualScreens, ExitWarnsOnceAndCancelKeepsTheBarAndItsScreens) {
  // Sound has to be on for the beep to be heard at all; with IsNoisy at 0 a message box comes up
  // silently.
  bar->IsNoisy = 1;
  Handles parked = {OpenOn(2, {"A"})[0], OpenOn(3, {"B"})[0]};
  bar->SwitchToScreen(1);

  // This answer serves one box. The second Exit below finds none waiting and gets OK.
  sim.AnswerBox(IDCANCEL);
  bar->Exit();
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text,
            "You have Virtual Screens open.\nAll screens will be consolidated.\n"
            "Press OK to exit anyway.");
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");
  EXPECT_EQ(sim.boxes[0].style, MB_OKCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(sim.boxes[0].owner, bar->HWindow);
  // The beep is the one for MB_ICONHAND even though the box itself shows the exclamation icon.
  EXPECT_EQ(sim.beeps, std::vector<UINT>{MB_ICONHAND});
  EXPECT_TRUE(IsWindow(bar->HWindow));
  EXPECT_EQ(Shown(parked), (Flags{false, false}));
  EXPECT_EQ(Listed(2), Handles{parked[0]});
  EXPECT_EQ(Listed(3), Handles{parked[1]});

  // Kept before the second Exit, because the window is destroyed there and the check needs the old
  // handle.
  HWND hwnd = bar->HWindow;
  bar->Exit();  // OK this time
  // The boxes are not cleared in between, so two means one warning for each Exit.
  EXPECT_EQ(sim.boxes.size(), 2u);
  EXPECT_EQ(Shown(parked), (Flags{true, true}));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(platform::state().quitPosted);
}

// Runs the same exit with and without an alarm text as its parameter; no window is parked in
// either run.
class ExitWithNothingHidden : public ScreensTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitWithNothingHidden, ClosesAtOnceAndMarksAPendingAlarmForSaving) {
  std::snprintf(bar->AlarmTime, sizeof bar->AlarmTime, "%s", GetParam());
  HWND hwnd = bar->HWindow;
  bar->Exit();
  EXPECT_TRUE(sim.boxes.empty());
  EXPECT_FALSE(IsWindow(hwnd));
  // IsChanged follows from the alarm text alone: Exit marks the settings for saving when the field
  // holds a time, and otherwise leaves them unmarked.
  EXPECT_EQ(bar->IsChanged, GetParam()[0] ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Alarm, ExitWithNothingHidden, ::testing::Values("", " 7:30"));

TEST_F(VirtualScreens, EndOfTheSessionEndsAsExitDoesWithoutAsking) {
  Handles parked = {OpenOn(2, {"A"})[0], OpenOn(3, {"B"})[0]};
  bar->SwitchToScreen(1);
  std::strcpy(bar->AlarmTime, " 7:30");
  HWND hwnd = bar->HWindow;
  // SendMessage returns after the bar has handled the message, so the results can be checked at
  // once. TRUE says the session is really ending; Windows sends FALSE when the shutdown was called
  // off.
  SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(sim.boxes.empty()) << "no one is there to answer";
  EXPECT_EQ(Shown(parked), (Flags{true, true})) << "every screen's windows come back";
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(platform::state().quitPosted);
  EXPECT_EQ(bar->IsChanged, 1) << "the alarm time is saved as Exit saves it";
}

TEST_F(VirtualScreens, WindowGoneWhileItsScreenIsAwayIsPassedOver) {
  // Both ways back read the same list, so each must cope with a handle that no longer names a
  // window.
  struct Way {
    const char* name;
    void (*back)(PellagoBar&);
  };
  for (Way way : {Way{"switch", [](PellagoBar& b) { b.SwitchToScreen(1); }},
                  Way{"consolidate", [](PellagoBar& b) { b.ConsolidateVScreens(); }}}) {
    SCOPED_TRACE(way.name);
    Handles w = OpenOn(1, {"W1", "W2"});
    bar->SwitchToScreen(2);
    // W1 is destroyed while list 1 still holds its handle, as happens when a program ends on a
    // screen that is away.
    sim.RemoveWindow(w[0]);
    way.back(*bar);
    EXPECT_EQ(bar->VScreen, 1);
    EXPECT_TRUE(Visible(w[1]));
    EXPECT_TRUE(Listed(1).empty());
    EXPECT_TRUE(sim.boxes.empty());
    sim.RemoveWindow(w[1]);
  }
}

TEST_F(VirtualScreens, ActivationGoesToTheTopmostWindowTheUserWorksIn) {
  HWND below = sim.AddWindow("Below");
  HWND target = sim.AddWindow("Target");
  // A zero insert-after handle is HWND_TOP. With the three windows added next, the order from the
  // top is Hidden, the untitled one, Icon, the bar, Target, Below, so four windows must be passed
  // over before Target is reached.
  SetWindowPos(bar->HWindow, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // the bar above them
  sim.AddWindow("Icon", true, true);
  sim.AddWindow("");
  sim.AddWindow("Hidden", false);
  // Forgets activations from setting up the windows, so the list holds what the call itself does.
  sim.activations.clear();
  bar->SetLastActiveWindow();
  EXPECT_EQ(sim.activations, Handles{target});

  // What remains are the windows that were passed over before; none of them may be taken as a last
  // resort.
  sim.RemoveWindow(target);
  sim.RemoveWindow(below);
  sim.activations.clear();
  bar->SetLastActiveWindow();
  EXPECT_TRUE(sim.activations.empty()) << "no window to hand it to";
}

}  // namespace

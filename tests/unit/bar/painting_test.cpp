// The painted bar: every section's bitmap at its place for several layouts, the labels, the
// clock text and the fonts.
#include <gtest/gtest.h>

#include "screens/window_list.h"

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop_state.h"
#include "resources/bitmaps.h"
#include "tests/unit/support/recording_bar.h"

namespace {

class Painting : public RecordingBarTest {
 protected:
  // SetDim has to come before the paint, since a test's changes to lists or flags move the
  // sections only then. The old texts are dropped first, so sim.texts holds this repaint alone.
  void Repaint() {
    sim.texts.clear();
    bar->SetDim();
    InvalidateRect(bar->HWindow, nullptr, TRUE);
    sim.RunPending();
  }

  // The bitmap's columns from fromX on are in the framebuffer with its left edge at x.
  testing::AssertionResult Drawn(const char* name, int x, int y = 0, int fromX = 0) {
    const platform::Bitmap* picture = resources::FindBitmap(name);
    // A misspelt name fails here instead of passing with nothing compared.
    if (!picture) return testing::AssertionFailure() << "no bitmap " << name;
    for (int row = 0; row < picture->height; ++row) {
      // fromX skips columns that something else is painted over, but x stays the bitmap's left
      // edge: with x 226 and fromX 9 the comparison starts at pixel 235.
      for (int col = fromX; col < picture->width; ++col) {
        // Pixels are stored row by row, so the index is row * width + col.
        uint32_t want = picture->pixels[static_cast<std::size_t>(row) * picture->width + col];
        uint32_t got = sim.Pixel(bar->HWindow, x + col, y + row);
        if (got != want) {
          return testing::AssertionFailure()
                 << name << " at x " << x << ": pixel (" << col << "," << row << ") is " << std::hex
                 << got << " instead of " << want;
        }
      }
    }
    return testing::AssertionSuccess();
  }

  // Tells the clock's text, which is bold, from the launch labels, which are normal, and keeps the
  // order of drawing. The records are copies, so they outlast the clearing in the next Repaint.
  std::vector<platform::sim::TextRecord> TextsWeighing(int weight) const {
    std::vector<platform::sim::TextRecord> found;
    for (const auto& text : sim.texts) {
      if (text.font && text.font->weight == weight) found.push_back(text);
    }
    return found;
  }

  int WindowWidth() {
    // Asks the simulated window rather than the bar's Attr, so a width that was worked out but
    // never applied to the window is caught.
    RECT r = sim.Window(bar->HWindow)->rect;
    return r.right - r.left;
  }
};

struct Placed {
  const char* bitmap;
  int x;
};

// A layout to set up and what it must look like. The sections need not be complete: the case with
// two lists names only those around the launch buttons.
struct LayoutCase {
  const char* what;
  std::function<void(PellagoBar&)> setup;
  int width;
  std::vector<Placed> sections;
};

TEST_F(Painting, EverySectionAtItsPlace) {
  // The widths add up from the sections: logo 16, control pad 48, clock 60, 18 for each screen,
  // viewer and printer 24 each, 48 for each launch button and 12 for the minimize button. At full
  // size without lists that is 16 + 48 + 60 + 54 + 48 + 12 = 238.
  const LayoutCase cases[] = {
      {"full size, no lists",
       [](PellagoBar&) {},
       238,
       {{"PELLAGO", 0},
        {"CONTROL_PAD", 16},
        {"CLOCK_FACE", 64},
        {"VSCREEN_0", 124},
        {"VSCREEN_1", 142},
        {"VSCREEN_1", 160},
        {"VIEWER", 178},
        {"PRINTER", 202},
        {"MINIMIZE", 226}}},
      {"minimized with the default flags and two lists, screen 2 current",
       [](PellagoBar& b) {
         // The lists are there to show that their buttons are left out when the bar is minimized:
         // 190 is 238 less the viewer and the printer.
         AddLaunchList(b, "One", {"a"});
         AddLaunchList(b, "Two", {"a", "b"});
         b.IsMinimized = 1;
         // Screens count from 1, so the current screen's picture, VSCREEN_0, moves to the second
         // place, 124 + 18 = 142.
         b.VScreen = 2;
       },
       190,
       {{"PELLAGO", 0},
        {"CONTROL_PAD", 16},
        {"CLOCK_FACE", 64},
        {"VSCREEN_1", 124},
        {"VSCREEN_0", 142},
        {"VSCREEN_1", 160},
        {"MAXIMIZE", 178}}},
      {"minimized without the control pad, five screens",
       [](PellagoBar& b) {
         b.IsMinimized = 1;
         b.ControlHideMin = 1;
         // The fifth screen starts at 76 + 4 * 18 = 148 and ends at 166, where the button follows.
         b.NumVScreens = 5;
       },
       16 + 60 + 90 + 12,
       {{"PELLAGO", 0},
        {"CLOCK_FACE", 16},
        {"VSCREEN_0", 76},
        {"VSCREEN_1", 148},
        {"MAXIMIZE", 166}}},
      {"minimized with every flag set",
       [](PellagoBar& b) {
         b.IsMinimized = 1;
         b.ControlHideMin = b.TimeHideMin = b.VScreenHideMin = 1;
       },
       28,
       {{"PELLAGO", 0}, {"MAXIMIZE", 16}}},
      {"full size with two lists",
       [](PellagoBar& b) {
         AddLaunchList(b, "One", {"a", "b"});
         AddLaunchList(b, "Two", {"a", "b"});
       },
       334,
       {{"PRINTER", 202}, {"LAUNCH_ITEM", 226}, {"LAUNCH_ITEM", 274}, {"MINIMIZE", 322}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh bar, because the setups change flags and lists that would carry over
    // into the next layout.
    StartRecordingBar();
    c.setup(*bar);
    Repaint();
    EXPECT_EQ(WindowWidth(), c.width);
    for (const Placed& section : c.sections) EXPECT_TRUE(Drawn(section.bitmap, section.x));
    StopBar();
  }
}

TEST_F(Painting, ScreenMarkerOnlyOnOtherScreensHoldingWindows) {
  PellagoBar& b = StartRecordingBar();
  // TaskList is indexed by screen number, and screen 1 is the current one after a start.
  AppendWindow(b.TaskList[1], 0x101);  // the current screen: never marked
  AppendWindow(b.TaskList[3], 0x102);
  Repaint();
  EXPECT_TRUE(Drawn("VSCREEN_0", 124));
  // Screen 2 holds no window, so its picture must match whole, without a marker.
  EXPECT_TRUE(Drawn("VSCREEN_1", 142));
  // Screen 3 starts at 124 + 2 * 18 = 160; the marker sits 5 pixels in from its left and top.
  EXPECT_TRUE(Drawn("VSCREEN_ITEMS", 160 + 5, 5));
}

TEST_F(Painting, LaunchButtonsLabelsAndSingleProgramMarker) {
  PellagoBar& b = StartRecordingBar();
  AddLaunchList(b, "Editors", {"Notepad"});                     // single program
  AddLaunchList(b, "Tools", {"a", "b"});                        // two programs
  AddLaunchList(b, "Office", {"GROUP"});                        // a group list
  AddLaunchList(b, "Empty", {});                                // header item only
  AddLaunchList(b, "A name longer than fifteen", {"Notepad"});  // cut, and single
  Repaint();
  struct Button {
    int x;
    // True where the list holds one program to start directly. A list with just a group, or with
    // nothing but its header, gets the plain button.
    bool rocket;
    const char* label;
  };
  const Button buttons[] = {{226, true, "Editors"},
                            {274, false, "Tools"},
                            {322, false, "Office"},
                            {370, false, "Empty"},
                            {418, true, "A name longer t"}};
  // The labels come in the order of the buttons, which lets the loop pair them by index.
  std::vector<platform::sim::TextRecord> labels = TextsWeighing(FW_NORMAL);
  ASSERT_EQ(labels.size(), 5u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Button& button = buttons[i];
    SCOPED_TRACE(button.label);
    // The rocket covers the left part of the button, so there the background is compared from
    // column 9 on; a plain button is compared whole.
    EXPECT_TRUE(Drawn("LAUNCH_ITEM", button.x, 0, button.rocket ? 9 : 0));
    if (button.rocket) {
      EXPECT_TRUE(Drawn("LAUNCH_ICON", button.x + 1, 3));
    }
    EXPECT_EQ(labels[i].text, button.label);
    // The button's face, inside its bevel: the label is clipped there.
    EXPECT_EQ(labels[i].rect.left, button.x + (button.rocket ? 9 : 1));
    EXPECT_EQ(labels[i].rect.top, 1);
    EXPECT_EQ(labels[i].rect.right, button.x + 46);
    EXPECT_EQ(labels[i].rect.bottom, 16);
    EXPECT_EQ(labels[i].format, DT_CENTER | DT_VCENTER);
    EXPECT_TRUE(labels[i].transparent);
  }
  // Five buttons of 48 pixels after 226 end at 466.
  EXPECT_TRUE(Drawn("MINIMIZE", 466));
}

TEST_F(Painting, ClockTextAndBell) {
  PellagoBar& b = StartRecordingBar();
  Repaint();
  std::vector<platform::sim::TextRecord> clock = TextsWeighing(FW_BOLD);
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0].text, b.Time);
  // The face inside its bevels, centred where the whole section is.
  EXPECT_EQ(clock[0].rect.left, 64 + 2);
  EXPECT_EQ(clock[0].rect.right, 124 - 2);
  EXPECT_EQ(clock[0].rect.top, 1);
  EXPECT_EQ(clock[0].rect.bottom, 16);
  EXPECT_EQ(clock[0].format, DT_CENTER | DT_VCENTER);
  // A negative height asks for the size of the characters themselves, without the internal
  // leading.
  EXPECT_EQ(clock[0].font->height, -12);
  EXPECT_EQ(clock[0].font->face, "Helv");
  EXPECT_EQ(clock[0].font->pitchAndFamily, FIXED_PITCH | FF_SWISS);
  EXPECT_TRUE(Drawn("CLOCK_FACE", 64));

  // Any text in AlarmTime counts as an alarm that is set, and the next paint shows the bell.
  std::strcpy(b.AlarmTime, " 7:30");
  Repaint();
  clock = TextsWeighing(FW_BOLD);
  ASSERT_EQ(clock.size(), 1u);
  // Right of the bell, whose last column is 64 + 7, centred where 64 + 6 to 124 is.
  EXPECT_EQ(clock[0].rect.left, 64 + 8);
  EXPECT_EQ(clock[0].rect.right, 124 - 2);
  EXPECT_TRUE(Drawn("ALARM_BELL", 64 + 2, 6));
  // The bell is painted over the left of the clock face, so the face is compared only from column
  // 8, where the text's rectangle starts too.
  EXPECT_TRUE(Drawn("CLOCK_FACE", 64, 0, 8));
}

TEST_F(Painting, FontFollowsSettings) {
  PellagoBar& b = StartRecordingBar();
  AddLaunchList(b, "One", {"a", "b"});
  // A face that is not installed must reach the font request unchanged, with no substitute chosen
  // by the bar. Both texts, the clock's and the one label, follow the settings.
  std::strcpy(b.TextFont, "No Such Face");
  b.FontSize = 16;
  Repaint();
  ASSERT_EQ(sim.texts.size(), 2u);
  for (const auto& text : sim.texts) {
    ASSERT_TRUE(text.font);
    EXPECT_EQ(text.font->face, "No Such Face");
    EXPECT_EQ(text.font->height, -16);
  }
}

// Counts the fonts still alive among the simulated GDI objects, so a font created for painting and
// not deleted shows up as a number above 0.
int FontObjects() {
  int fonts = 0;
  for (auto& [handle, object] : platform::state().gdiObjects) {
    fonts += std::holds_alternative<platform::Font>(object);
  }
  return fonts;
}

TEST_F(Painting, NoFontLeftAfterPaintsAndTicks) {
  PellagoBar& b = StartRecordingBar();
  AddLaunchList(b, "One", {"a", "b"});
  // Many rounds, so that even a font lost now and then would be counted.
  for (int i = 0; i < 50; ++i) Repaint();
  sim.Advance(10'000);
  // Zero, not merely a steady number: fonts live only as long as the paint that uses them.
  EXPECT_EQ(FontObjects(), 0);
  EXPECT_EQ(b.hFont, 0);
  // The label after the clock is still drawn in the labels' font, not in the clock's.
  sim.texts.clear();
  Repaint();
  ASSERT_EQ(sim.texts.size(), 2u);
  EXPECT_EQ(sim.texts[0].font->weight, FW_BOLD);
  EXPECT_EQ(sim.texts[1].font->weight, FW_NORMAL);
}

TEST_F(Painting, ClockTextOnTwelveHourDial) {
  struct Case {
    int hour, minute, second;
    const char* text;
  };
  // Both midnight and noon read 12, and later hours drop by 12, so 21 becomes 9. A one-digit hour
  // is padded with a space, which keeps the text eight characters long.
  const Case cases[] = {{12, 0, 0, "12:00:00"}, {0, 0, 0, "12:00:00"},    {9, 5, 7, " 9:05:07"},
                        {21, 5, 7, " 9:05:07"}, {23, 59, 59, "11:59:59"}, {0, 30, 5, "12:30:05"},
                        {10, 0, 0, "10:00:00"}};
  PellagoBar& b = StartRecordingBar();
  for (const Case& c : cases) {
    sim.SetTime(LocalTime(c.hour, c.minute, c.second));
    EXPECT_STREQ(b.UpdateTime(), c.text) << c.hour << ":" << c.minute << ":" << c.second;
    // This compares addresses, not characters: UpdateTime returns the bar's own buffer, so the
    // text changes with the next update.
    EXPECT_EQ(b.UpdateTime(), b.Time);
  }
}

}  // namespace

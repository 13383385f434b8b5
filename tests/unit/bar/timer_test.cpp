// The timer tick: the clock redrawn once a second and only its section, and the alarm.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/support/recording_bar.h"

namespace {

// Runs the bar's tick in simulated time and checks the clock text drawn, the alarm box and the
// sound asked for. A test starts a recording bar, sets its fields directly, moves time with
// sim.Advance and then reads the records kept in sim. Where drawing is checked, sim.texts is
// cleared just before the advance, so that text from setting up the bar does not count.
class Timer : public RecordingBarTest {
 protected:
  std::vector<std::string> Drawn() const {
    std::vector<std::string> texts;
    for (const auto& text : sim.texts) texts.push_back(text.text);
    return texts;
  }
};

TEST_F(Timer, RedrawsOnlyTheClockOncePerSecond) {
  RecordingBar& b = StartRecordingBar();
  AddLaunchList(b, "One", {"a", "b"});
  b.SetDim();
  sim.SetTime(LocalTime(9, 5, 7));
  sim.RunPending();
  sim.texts.clear();
  sim.Advance(2500);  // ticks on the turns of the second, at 1000 and 2000 ms
  EXPECT_EQ(Drawn(), (std::vector<std::string>{" 9:05:08", " 9:05:09"}));
  for (const auto& text : sim.texts) {
    // The clock face from x = 64, inside its bevels.
    EXPECT_EQ(text.rect.left, 64 + 2);
    EXPECT_EQ(text.rect.right, 124 - 2);
  }
  EXPECT_STREQ(b.OldTime, " 9:05:09");
}

TEST_F(Timer, ClockDrawnAfterTheLogoWhenThePadIsHidden) {
  RecordingBar& b = StartRecordingBar();
  b.IsMinimized = 1;
  b.ControlHideMin = 1;
  b.SetDim();
  sim.RunPending();
  sim.texts.clear();
  sim.Advance(1000);
  ASSERT_FALSE(sim.texts.empty());
  // Hiding the pad moves the clock face 48 pixels left, from 64 to 16; the 2 is the bevel.
  EXPECT_EQ(sim.texts[0].rect.left, 16 + 2);
}

TEST_F(Timer, AlarmRingsOnceWhileTheClockKeepsTicking) {
  RecordingBar& b = StartRecordingBar();
  b.IsNoisy = 1;
  std::strcpy(b.AlarmSound, "c:\\sounds\\ring.wav");
  std::strcpy(b.AlarmTime, " 7:30");
  sim.SetTime(LocalTime(7, 29, 59));
  std::vector<std::string> drawnWhileOpen;
  // This answer runs while the box is open. AlarmTime must be empty by then, or the nested ticks,
  // still within 7:30, would match it again.
  sim.boxAnswers.push_back([&](const platform::sim::BoxRecord&) {
    EXPECT_STREQ(b.AlarmTime, "");
    sim.texts.clear();
    sim.Advance(3000);  // ticks go on inside the box's loop
    drawnWhileOpen = Drawn();
    return IDOK;
  });
  sim.Advance(61'000);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "ALARM!!!");
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");
  EXPECT_EQ(sim.boxes[0].style, MB_ICONEXCLAMATION);
  EXPECT_EQ(sim.boxes[0].owner, b.HWindow);
  EXPECT_EQ(drawnWhileOpen, (std::vector<std::string>{" 7:30:01", " 7:30:02", " 7:30:03"}));
  EXPECT_EQ(b.calls, std::vector<std::string>{"PlaySound c:\\sounds\\ring.wav"});
  EXPECT_EQ(sim.sounds.size(), 1u);
  EXPECT_EQ(b.IsChanged, 0) << "the settings file keeps its alarm time";
}

TEST_F(Timer, AlarmRingsAtFirstTickWithinItsMinuteAndWhileClockIsHidden) {
  RecordingBar& b = StartRecordingBar();
  b.IsMinimized = 1;
  b.TimeHideMin = 1;
  b.SetDim();
  std::strcpy(b.AlarmTime, "11:02");
  // 23:02 matches "11:02" because the alarm is compared in twelve-hour form. The first tick comes
  // at 23:02:42, so ringing does not depend on second 0.
  sim.SetTime(LocalTime(23, 2, 41));
  sim.texts.clear();
  sim.Advance(1000);
  EXPECT_EQ(sim.boxes.size(), 1u);
  EXPECT_TRUE(sim.texts.empty()) << "the hidden clock is not drawn";
  EXPECT_TRUE(sim.sounds.empty()) << "sound is off";
}

TEST_F(Timer, NoAlarmWithoutItsExactHourAndMinute) {
  RecordingBar& b = StartRecordingBar();
  sim.SetTime(LocalTime(7, 30, 0));
  // Against " 7:30" these are empty, lack the leading space, are cut short, are a minute late or
  // use 24-hour form. Five steps of one second stay within 7:30, so the time is right in each
  // pass.
  for (const char* alarm : {"", "7:30", " 7:3", " 7:31", "19:30"}) {
    std::strcpy(b.AlarmTime, alarm);
    b.OldTime[0] = '\0';
    sim.Advance(1000);
    EXPECT_TRUE(sim.boxes.empty()) << '"' << alarm << '"';
  }
}

}  // namespace

// Setting the alarm: the prompt, the normalised forms, the refusals, the save on every OK.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/str.h"
#include "tests/unit/support/utility_bar.h"

namespace {

using Alarm = UtilityBarTest;

struct Entry {
  const char* typed;
  const char* stored;  // AlarmTime afterwards
  const char* error;   // the message shown, or null
};

TEST_F(Alarm, EntriesAreNormalisedOrRefusedAndEveryOkSaves) {
  const Entry kEntries[] = {
      {"7:30", " 7:30", nullptr},
      {"07:30", " 7:30", nullptr},
      {"12:59", "12:59", nullptr},
      {"10:00", "10:00", nullptr},
      {"1:05", " 1:05", nullptr},
      {"", "", nullptr},
      // Hour 0 is the hour the clock shows as 12, as the prompt's own example has it.
      {"00:00", "12:00", nullptr},
      {"0:30", "12:30", nullptr},
      {"00:59", "12:59", nullptr},
      {"0:3", "", "Invalid Time Format: 12:3"},
      // Times the 12-hour clock never shows would never ring.
      {"13:00", "", "Invalid Time Format: 13:00"},
      {"23:59", "", "Invalid Time Format: 23:59"},
      {"20:15", "", "Invalid Time Format: 20:15"},
      {"7:60", "", "Invalid Time Format:  7:60"},
      {"ab:cd", "", "Invalid Time Format: ab:cd"},
      {"1a:00", "", "Invalid Time Format: 1a:00"},
      {"7:3", "", "Invalid Time Format:  7:3"},
      {"7.30", "", "Invalid Time Format: 7.30"},
      {"12:000", "", "Invalid Time Format: 12:000"},
      // A full entry grows past the field when normalised and is refused like any wrong length.
      {"1:2345678901234", "", "Invalid Time Format:  1:2345678901234"},
  };
  UtilityBar& b = StartUtilityBar();
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.typed);
    // A known old time makes the results tell: a refusal has to leave AlarmTime empty, not back at
    // 11:11.
    copytext(b.AlarmTime, "11:11");
    b.IsChanged = 0;
    b.savesWithChanged.clear();
    sim.boxes.clear();
    sim.inputs.clear();
    std::string initialText;
    // The answer is a callback, so the text the box opens with is copied while the prompt is up,
    // before the typed entry replaces AlarmTime.
    sim.inputAnswers.push_back([&](const platform::InputRequest& request) {
      initialText = request.text;
      return std::optional<std::string>(entry.typed);
    });

    // SetAlarm lets the dialog fill AlarmTime, normalises it into a second buffer and tests the
    // form there. "0:30" becomes " 0:30" and then "12:30". "0:3" becomes "12:3", four characters
    // where five are needed, and the message shows that normalised text, not the typed one.
    b.SetAlarm();

    ASSERT_EQ(sim.inputs.size(), 1u);
    const platform::InputRequest& prompt = sim.inputs[0].request;
    EXPECT_EQ(prompt.owner, b.HWindow);
    EXPECT_EQ(prompt.caption, "Pellago");
    EXPECT_EQ(prompt.prompt, "Enter Alarm Time like: 00:00");
    EXPECT_EQ(initialText, "11:11");
    EXPECT_EQ(prompt.maxChars, 15);
    EXPECT_STREQ(b.AlarmTime, entry.stored);
    // The save comes after both the accepting and the refusing branch, so a refused entry is
    // written too, with the alarm now empty.
    EXPECT_EQ(b.savesWithChanged, std::vector<int>{1}) << "saved once, with the change marked";
    if (entry.error) {
      ASSERT_EQ(sim.boxes.size(), 1u);
      EXPECT_EQ(sim.boxes[0].text, entry.error);
      EXPECT_EQ(sim.boxes[0].caption, "Pellago");
      EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
      EXPECT_EQ(sim.boxes[0].owner, b.HWindow);
    } else {
      EXPECT_TRUE(sim.boxes.empty());
    }
  }
}

TEST_F(Alarm, RefusalDoesNotBeepEvenWithSoundOn) {
  UtilityBar& b = StartUtilityBar();
  b.IsNoisy = 1;
  // Without a colon as its third character the entry fails the form check, and that branch shows
  // the message box without looking at IsNoisy.
  sim.TypeInput("7.30");
  b.SetAlarm();
  EXPECT_EQ(sim.boxes.size(), 1u);
  EXPECT_TRUE(sim.beeps.empty());
}

TEST_F(Alarm, CancelKeepsThePreviousAlarmAndWritesNothing) {
  UtilityBar& b = StartUtilityBar();
  copytext(b.AlarmTime, " 7:30");
  int paints = b.displays;
  sim.TypeInput(std::nullopt);

  // Any result but IDOK returns before IsChanged is set, so neither the save nor the repaint is
  // reached.
  b.SetAlarm();

  EXPECT_STREQ(b.AlarmTime, " 7:30");
  EXPECT_EQ(b.IsChanged, 0);
  EXPECT_TRUE(b.savesWithChanged.empty());
  EXPECT_TRUE(sim.boxes.empty());
  EXPECT_EQ(b.displays, paints);
}

TEST_F(Alarm, OkRepaintsSoTheBellFollowsAtOnce) {
  UtilityBar& b = StartUtilityBar();
  int paints = b.displays;
  sim.TypeInput("7:30");
  b.SetAlarm();
  // SetAlarm merely invalidates the clock face; the new paint is counted once the pending messages
  // run.
  sim.RunPending();
  EXPECT_GT(b.displays, paints);
}

}  // namespace

// The Preferences command: the dialog shows the bar's settings, OK takes them back after the
// number check, lays the bar out again, saves and repaints; Cancel changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/str.h"
#include "platform/host/dos_path.h"
#include "prefs/pellago_pref.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/dialog_fixture.h"
#include "tests/unit/support/host_files.h"

namespace {

using platform::sim::DialogController;

using namespace resources;
constexpr int kNumVScreens = kNumVScreensEdit, kViewer = kViewerProgramEdit,
              kAlarm = kAlarmSoundEdit, kStartup = kStartupSoundEdit, kFont = kFontFaceEdit,
              kFontSize = kFontSizeEdit, kSound = kSoundEnabledCheck, kOnTop = kAlwaysOnTopCheck;
// The tests go through these by index, so the order must match the list of expected checks in
// DialogShowsTheBarsSettings.
constexpr int kHideChecks[] = {kHideControlPadCheck, kHideVScreensCheck, kHideClockCheck,
                               kHideLaunchCheck,     kHideViewerCheck,   kHidePrinterCheck};

// Counts the saves; the settings file itself is written by the bar's own IniSave.
struct PrefBar : PellagoBar {
  using PellagoBar::PellagoBar;
  // Counts and then really saves, so a test can check the number of saves as well as the file.
  void IniSave() override {
    ++saves;
    PellagoBar::IniSave();
  }
  int saves = 0;
};

class Preferences : public DialogTest {
 protected:
  // The bar is started anew for each test, so a test begins with the bar's starting settings:
  // three screens, Helv at 12, on top, sound off.
  PrefBar& b = StartBarOf<PrefBar>();

  // Queues what the user does in the next dialog; it runs later, inside b.Preferences(). That is
  // why id and text are captured by value.
  void TypeAndOk(int id, const std::string& text) {
    sim.dialogScripts.push_back([id, text](DialogController& d) {
      d.Type(id, text);
      d.Press(IDOK);
    });
  }
};

TEST_F(Preferences, DialogShowsTheBarsSettings) {
  b.TimeHideMin = 1;
  b.IsNoisy = 1;
  copytext(b.AlarmSound, "c:\\snd\\ring.wav");
  b.Preferences();
  ASSERT_EQ(sim.dialogs.size(), 1u);
  const auto& shown = sim.dialogs[0];
  EXPECT_EQ(shown.resourceId, kPreferencesDialog);
  EXPECT_EQ(shown.owner, b.HWindow);
  EXPECT_EQ(shown.caption, "Pellago Preferences");
  // Control pad, screens, clock (set above), launch items, viewer, printer.
  const uint16_t hidden[] = {0, 0, 1, 1, 1, 1};
  // The clock is hidden by the line above; launch items, viewer and printer show as hidden without
  // being set, as the bar starts that way.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown.Shown(kHideChecks[i]).check, hidden[i]) << i;
  EXPECT_EQ(shown.Shown(kNumVScreens).text, "3");
  EXPECT_EQ(shown.Shown(kViewer).text, "write.exe");
  EXPECT_EQ(shown.Shown(kSound).check, 1);
  EXPECT_EQ(shown.Shown(kAlarm).text, "c:\\snd\\ring.wav");
  EXPECT_EQ(shown.Shown(kStartup).text, "");
  EXPECT_EQ(shown.Shown(kOnTop).check, 1);
  EXPECT_EQ(shown.Shown(kFont).text, "Helv");
  EXPECT_EQ(shown.Shown(kFontSize).text, "12");
}

TEST_F(Preferences, OkTakesEveryFieldBack) {
  sim.dialogScripts.push_back([](DialogController& d) {
    // A press turns a check over. The bar starts with the last three set, so pressing the six in
    // turn gives 1, 1, 1, 0, 0, 0, and the test sees changes in both directions.
    for (int id : kHideChecks) d.Press(id);
    d.Type(kNumVScreens, "5");
    d.Type(kViewer, "c:\\bin\\view.exe");
    d.Check(kSound, true);
    d.Type(kAlarm, "alarm.wav");
    d.Type(kStartup, "start.wav");
    d.Check(kOnTop, false);
    d.Type(kFont, "Arial");
    // The blank in front and the letters behind are passed over, which leaves 10.
    d.Type(kFontSize, " 10pt");
    d.Press(IDOK);
  });
  b.Preferences();
  EXPECT_EQ(b.ControlHideMin, 1);
  EXPECT_EQ(b.VScreenHideMin, 1);
  EXPECT_EQ(b.TimeHideMin, 1);
  EXPECT_EQ(b.LaunchHideMin, 0);
  EXPECT_EQ(b.ViewHideMin, 0);
  EXPECT_EQ(b.PrintHideMin, 0);
  EXPECT_EQ(b.NumVScreens, 5);
  EXPECT_STREQ(b.ViewerPgm, "c:\\bin\\view.exe");
  EXPECT_EQ(b.IsNoisy, 1);
  EXPECT_STREQ(b.AlarmSound, "alarm.wav");
  EXPECT_STREQ(b.StartUpSound, "start.wav");
  EXPECT_EQ(b.IsAlwaysOnTop, 0);
  EXPECT_FALSE(sim.Window(b.HWindow)->topmost) << "the bar leaves the topmost windows at once";
  EXPECT_STREQ(b.TextFont, "Arial");
  EXPECT_EQ(b.FontSize, 10);
  EXPECT_EQ(b.saves, 1);
}

// The value is compared only when the entry is accepted; refused entries carry a 0 that is not
// looked at.
struct NumberCase {
  int id;  // the edit typed into
  const char* typed;
  bool accepted;
  int16_t value;
};

class NumberCheck : public Preferences, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberCheck, OutOfRangeReopensWithTheEntryKept) {
  const NumberCase& c = GetParam();
  bool screens = c.id == kNumVScreens;
  TypeAndOk(c.id, c.typed);
  // Meant for the dialog that opens again after a refusal. When the entry is accepted no second
  // dialog opens and this script is left unused.
  sim.dialogScripts.push_back([](DialogController& d) { d.Press(IDCANCEL); });
  b.Preferences();
  if (c.accepted) {
    EXPECT_TRUE(sim.boxes.empty());
    EXPECT_EQ(sim.dialogs.size(), 1u);
    EXPECT_EQ(screens ? b.NumVScreens : b.FontSize, c.value);
    EXPECT_EQ(b.saves, 1);
    return;
  }
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Number of virtual screens\nmust be between 2 - 9");
  EXPECT_EQ(sim.boxes[0].caption, "Pellago");
  EXPECT_EQ(sim.boxes[0].style, MB_OK | MB_ICONHAND);
  EXPECT_EQ(sim.boxes[0].owner, b.HWindow);
  ASSERT_EQ(sim.dialogs.size(), 2u);
  // The reopened dialog shows the text as it was typed and not the bar's own value, so the user
  // can correct it.
  EXPECT_EQ(sim.dialogs[1].Shown(c.id).text, c.typed);
  EXPECT_EQ(b.NumVScreens, 3) << "Cancel in the reopened dialog applies nothing";
  EXPECT_EQ(b.FontSize, 12);
  EXPECT_EQ(b.saves, 0);
}

// The screen number is checked before it is cut to 16 bits: 65539 is 65536 + 3 and would otherwise
// pass as 3. A font size has no such check, so 65548, which is 65536 + 12, is taken as 12. Text
// with no number at its start counts as 0, which is out of range for screens and taken as it is
// for the font.
INSTANTIATE_TEST_SUITE_P(
    Entries, NumberCheck,
    ::testing::Values(
        NumberCase{kNumVScreens, "1", false, 0}, NumberCase{kNumVScreens, "10", false, 0},
        NumberCase{kNumVScreens, "", false, 0}, NumberCase{kNumVScreens, "abc", false, 0},
        NumberCase{kNumVScreens, "65539", false, 0}, NumberCase{kNumVScreens, " 7", true, 7},
        NumberCase{kNumVScreens, "7abc", true, 7}, NumberCase{kNumVScreens, "2", true, 2},
        NumberCase{kNumVScreens, "9", true, 9},
        // Any font size is taken as the number it starts with, as a settings file gives it.
        NumberCase{kFontSize, "40", true, 40}, NumberCase{kFontSize, "7", true, 7},
        NumberCase{kFontSize, "", true, 0}, NumberCase{kFontSize, "abc", true, 0},
        NumberCase{kFontSize, "-12", true, -12}, NumberCase{kFontSize, "65548", true, 12},
        NumberCase{kFontSize, "12px", true, 12}));

TEST_F(Preferences, WarningBeepsOnlyWhenSoundWasOnBefore) {
  // Both rounds tick the sound check in the dialog, yet the beep follows the bar's setting from
  // before it: an entry that is refused has not been taken over, the tick included. IsNoisy is set
  // again at the start of each round.
  for (int16_t noisy : {0, 1}) {
    b.IsNoisy = noisy;
    sim.beeps.clear();
    sim.dialogScripts.push_back([](DialogController& d) {
      d.Check(kSound, true);
      // 0 is below the least number of screens, so OK brings up the warning.
      d.Type(kNumVScreens, "0");
      d.Press(IDOK);
    });
    b.Preferences();
    EXPECT_EQ(sim.beeps, noisy ? std::vector<UINT>{MB_ICONHAND} : std::vector<UINT>{}) << noisy;
  }
}

TEST_F(Preferences, CancelChangesAndSavesNothing) {
  // Fills the buffer from the bar's settings before the snapshot is taken, so the two can be
  // compared byte for byte after Cancel.
  b.GetPref(b.PreferencesBuffer);
  TransferBuf before = b.PreferencesBuffer;
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(kFont, "Courier");
    // Opens a second dialog from within the first, which accounts for the two counted below.
    d.Press(kAlarmBrowseButton);  // browse for the alarm sound, then cancel that too
    d.Press(IDCANCEL);
  });
  b.Preferences();
  EXPECT_EQ(sim.dialogs.size(), 2u);
  EXPECT_STREQ(b.TextFont, "Helv");
  EXPECT_EQ(std::memcmp(&before, &b.PreferencesBuffer, sizeof before), 0);
  EXPECT_EQ(b.saves, 0);
  // The counter covers saves made through IniSave; this also shows that no settings file came into
  // being in another way.
  EXPECT_FALSE(IniExists());
}

TEST_F(Preferences, OkWithoutChangeStillSaves) {
  sim.dialogScripts.push_back([](DialogController& d) { d.Press(IDOK); });
  b.Preferences();
  // The save follows from OK alone and does not depend on a difference in the settings.
  EXPECT_EQ(b.saves, 1);
}

TEST_F(Preferences, OkWritesTheSettingsFile) {
  // The qualified call goes past the counting override. It shows that the bar writes to IniPath();
  // the file is then removed, so the one found later must come from OK.
  b.PellagoBar::IniSave();
  ASSERT_TRUE(IniExists());
  std::filesystem::remove(IniPath());
  sim.dialogScripts.push_back([](DialogController& d) { d.Press(IDOK); });
  b.Preferences();
  EXPECT_TRUE(IniExists());
  EXPECT_NE(ReadIni().find("Font=Helv"), std::string::npos);
}

TEST_F(Preferences, HostPathsTypedForTheViewerAndSoundsAreTakenInTheDosForm) {
  // Gives ~ a known meaning for the length of this test, so the alarm's path can be foretold.
  ScopedEnv home("HOME", "/home/ann");
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(kViewer, "/usr/bin/xdg-open --x");
    d.Type(kAlarm, "~/sounds/bell.wav");
    d.Type(kStartup, "c:\\snd\\start.wav");
    d.Press(IDOK);
  });
  b.Preferences();
  // The path is put on drive c: with its slashes turned, while the argument after the program is
  // kept as typed.
  EXPECT_STREQ(b.ViewerPgm, "c:\\usr\\bin\\xdg-open --x");
  EXPECT_STREQ(b.AlarmSound, "c:\\home\\ann\\sounds\\bell.wav");
  // A path already in the DOS form comes through unchanged.
  EXPECT_STREQ(b.StartUpSound, "c:\\snd\\start.wav");
}

TEST_F(Preferences, LongEntriesAreCutToTheirFields) {
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(kFont, std::string(100, 'f'));
    d.Type(kViewer, std::string(300, 'v'));
    d.Press(IDOK);
  });
  b.Preferences();
  // The dialog was given 100 characters and the field keeps 80.
  EXPECT_EQ(std::string(b.TextFont), std::string(80, 'f'));
  EXPECT_EQ(std::string(b.ViewerPgm), std::string(255, 'v')) << "the edit takes 255 characters";
}

TEST_F(Preferences, BarIsLaidOutAgainAndRepainted) {
  int width = b.Attr.W;
  // Lets the work left from starting the bar finish first, so that a dirty window at the end is
  // due to the command.
  sim.RunPending();
  TypeAndOk(kNumVScreens, "5");
  b.Preferences();
  // Going from three screens to five adds two at 18 pixels, which makes 36.
  EXPECT_EQ(b.Attr.W, width + 36);
  RECT rect{};
  GetWindowRect(b.HWindow, &rect);
  // The window itself is measured as well, since Attr.W could change without the window being
  // resized.
  EXPECT_EQ(rect.right - rect.left, width + 36);
  EXPECT_TRUE(sim.IsDirty(b.HWindow));
}

TEST_F(Preferences, BackgroundLabelsAndButtonsAreGrey) {
  b.Preferences();
  const auto& colors = sim.dialogs.at(0).colors;
  for (int kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN}) {
    // Stops before an empty entry is read through the arrow below.
    ASSERT_TRUE(colors[kind].has_value()) << kind;
    EXPECT_EQ(colors[kind]->brush, RGB(192, 192, 192));
  }
  // The background behind the text has to match the brush, or labels would stand on patches of
  // another colour.
  EXPECT_EQ(colors[CTLCOLOR_STATIC]->textBackground, RGB(192, 192, 192));
  EXPECT_EQ(colors[CTLCOLOR_BTN]->textBackground, RGB(192, 192, 192));
  EXPECT_FALSE(colors[CTLCOLOR_EDIT].has_value()) << "edits keep the system colours";
  EXPECT_FALSE(colors[CTLCOLOR_LISTBOX].has_value());
}

// One way of browsing: the button pressed, the dialog it must open, the file picked there, the
// edit that receives it and a function that reads the setting from the bar.
struct BrowseCase {
  int button;
  int dialog;
  const char* file;
  int edit;
  const char* (*field)(const PellagoBar&);
};

class Browse : public Preferences, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(Browse, PickedFileGoesIntoItsEditAndReachesTheBarOnOk) {
  const BrowseCase& c = GetParam();
  MakeFile(std::filesystem::path("windows") / c.file);
  // The expected text is the host path of the new file in its DOS form and in small letters, which
  // is how the browser hands it back. strtolower changes the string in place.
  std::string picked = platform::ToDosPath((WindowsDir() / c.file).string());
  strtolower(picked.data());
  // Scripts are used in the order the dialogs open. This one starts first, and its press on the
  // button runs the browser with the script below to the end, so the edit already holds the picked
  // file on the next line.
  sim.dialogScripts.push_back([&c, &picked](DialogController& d) {
    d.Press(c.button);
    EXPECT_EQ(d.Text(c.edit), picked);
    d.Press(IDOK);
  });
  sim.dialogScripts.push_back([&c, this](DialogController& d) {
    EXPECT_EQ(d.ResourceId(), c.dialog);
    std::string windows = platform::ToDosPath(WindowsDir().string());
    EXPECT_EQ(d.Text(ID_FPATH), strtolower(windows.data())) << "starts in the Windows directory";
    d.Type(ID_FNAME, c.file);
    d.Press(IDOK);
  });
  b.Preferences();
  EXPECT_EQ(std::string(c.field(b)), picked);
  // The browser belongs to the Preferences dialog it was opened from and not to the bar.
  EXPECT_EQ(sim.dialogs.at(1).owner, sim.dialogs.at(0).dialog);
}

// Both sound buttons open the same browser and pick the same file, so these cases show that the
// choice goes to the edit of the button pressed.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Browse,
    ::testing::Values(BrowseCase{kViewerBrowseButton, SD_FILEOPEN, "notepad.exe", kViewer,
                                 [](const PellagoBar& b) -> const char* { return b.ViewerPgm; }},
                      BrowseCase{kAlarmBrowseButton, kSoundBrowserDialog, "ding.wav", kAlarm,
                                 [](const PellagoBar& b) -> const char* { return b.AlarmSound; }},
                      BrowseCase{
                          kStartupBrowseButton, kSoundBrowserDialog, "ding.wav", kStartup,
                          [](const PellagoBar& b) -> const char* { return b.StartUpSound; }}));

}  // namespace

TEST_F(Preferences, AlwaysOnTopTakesEffectAtOnceBothWays) {
  // The bar starts on top, so taking it off first makes both rounds a real change.
  for (bool onTop : {false, true}) {
    sim.dialogScripts.push_back([onTop](DialogController& d) {
      d.Check(kOnTop, onTop);
      d.Press(IDOK);
    });
    b.Preferences();
    // Looks at the window as it stands, while the next check looks at the style kept for creating
    // it.
    EXPECT_EQ(sim.Window(b.HWindow)->topmost, onTop);
    EXPECT_EQ((b.Attr.ExStyle & WS_EX_TOPMOST) != 0, onTop) << "a window made again is the same";
  }
}

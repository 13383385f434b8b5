// The sound browser: a file dialog on its own template whose Play Sound button plays the file
// named in the name edit, when it is a wave file, whatever the bar's sound switch says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/str.h"
#include "platform/host/dos_path.h"
#include "prefs/sound_browser.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/dialog_fixture.h"

namespace {

using platform::sim::DialogController;

constexpr int kPlay = resources::kPlaySoundButton;
constexpr UINT kDefaultBeep = 0xFFFF;

// Each test starts in a windows directory that holds ding.wav and is also the current directory,
// so the "*.wav" pattern has a file to list and a bare name is enough to play it.
class SoundBrowser : public DialogTest {
 protected:
  SoundBrowser() : app_(kAppName, 1, 0, "", SW_SHOWNORMAL) {
    MakeFile("windows/ding.wav");
    std::filesystem::current_path(WindowsDir());
  }

  // The dialog runs to its end inside this call, so a test queues its script in sim.dialogScripts
  // first. The path buffer works both ways: it goes in as the pattern and, after OK, holds the
  // chosen file's full name.
  int Run() {
    copytext(path, "*.wav");
    return app_.ExecDialog(new BrowseSound(nullptr, resources::kSoundBrowserDialog, path, 0));
  }

  TApplication app_;
  char path[256] = "";
};

struct PlayCase {
  const char* name;
  const char* played;  // null: a beep instead
};

class PlaySound : public SoundBrowser, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlaySound, OnlyWaveNamesArePlayed) {
  const PlayCase& c = GetParam();
  sim.dialogScripts.push_back([&c](DialogController& d) {
    d.Type(ID_FNAME, c.name);
    d.Press(kPlay);
    EXPECT_TRUE(d.IsOpen()) << "playing does not close the dialog";
  });
  Run();
  // A press gives either one sound or one beep, so the other record must stay empty.
  if (c.played) {
    EXPECT_EQ(sim.sounds, std::vector<std::string>{c.played});
    EXPECT_TRUE(sim.beeps.empty());
  } else {
    EXPECT_TRUE(sim.sounds.empty());
    EXPECT_EQ(sim.beeps, std::vector<UINT>{kDefaultBeep});
  }
}

// Matching is by lower-case ".wav": DING.WAV beeps, while ding.wave, which merely contains it,
// plays. A wildcard beeps, and so does a path with an earlier dot in a directory name. A full DOS
// path is played under its host form, /snd/ding.wav.
INSTANTIATE_TEST_SUITE_P(
    Names, PlaySound,
    ::testing::Values(PlayCase{"*.wav", nullptr}, PlayCase{"ding.wav", "ding.wav"},
                      PlayCase{"ding.wave", "ding.wave"}, PlayCase{"DING.WAV", nullptr},
                      PlayCase{"c:\\snd.dir\\ding.wav", nullptr}, PlayCase{"readme", nullptr},
                      PlayCase{"c:\\snd\\ding.wav", "/snd/ding.wav"}));

TEST_F(SoundBrowser, PlaysTheRowPickedAndReturnsItsFullName) {
  sim.dialogScripts.push_back([](DialogController& d) {
    EXPECT_EQ(d.Caption(), "Browse Sound");
    EXPECT_EQ(d.Rows(ID_FLIST), std::vector<std::string>{"ding.wav"});
    d.Select(ID_FLIST, 0);
    d.Press(kPlay);
    d.Press(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(sim.sounds, std::vector<std::string>{"ding.wav"}) << "relative to the directory shown";
  // The expected name is put in DOS form and lower-cased, because that is how the dialog hands it
  // back.
  std::string full = platform::ToDosPath((WindowsDir() / "ding.wav").string());
  EXPECT_EQ(std::string(path), strtolower(full.data()));
}

TEST_F(SoundBrowser, PlaysFromThePreferencesWithSoundSwitchedOff) {
  PellagoBar& b = StartBar();
  // Without this premise the test would prove nothing about the switch.
  ASSERT_EQ(b.IsNoisy, 0);
  // Scripts are used in the order queued: this one presses the button in the preferences, which
  // opens the browser that the second script drives.
  sim.dialogScripts.push_back([](DialogController& d) { d.Press(kPlay); });
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(ID_FNAME, "ding.wav");
    d.Press(kPlay);
  });
  b.Preferences();
  EXPECT_EQ(sim.sounds, std::vector<std::string>{"ding.wav"});
}

}  // namespace

// Saving the settings file: a save replaces the file whole or leaves it as it was, a failed save
// is told and kept pending, and what a killed save left goes at the next start.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/dos_path.h"
#include "platform/host/text_file_host_calls.h"
#include "tests/unit/support/failing_disk.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/launch_items.h"
#include "tests/unit/support/settings_fixture.h"

namespace {

TEST_F(SettingsFile, SaveThatCannotBeWrittenKeepsTheOldFileAndTheChanges) {
  const std::string old = WithCrLf(Fixture("example.ini"));
  for (auto calls : {platform::TextFileHostCalls{WriteToFullDisk, ::fsync, ::rename},
                     platform::TextFileHostCalls{::write, ::fsync, RenameRefused}}) {
    PellagoBar& b = Load(old);
    ASSERT_EQ(b.SetListItem(0, -1, "Write", "write.exe", ""), 2);
    platform::textFileHostCalls() = calls;
    b.IniSave();
    EXPECT_EQ(b.IsChanged, 1);
    EXPECT_EQ(ReadIni(), old);
    StopBar();  // the destructor's save fails the same way
    platform::textFileHostCalls() = this->calls;
    EXPECT_EQ(ReadIni(), old);
    EXPECT_EQ(FilesInProgramDir(), std::vector<std::string>{"pellago.ini"});
  }

  // A program directory that is gone: nothing can be created, the changes stay pending.
  PellagoBar& b = Load(old);
  b.IsChanged = 1;
  std::strcpy(b.strCurDir, platform::ToDosPath((programDir / "gone").string()).c_str());
  b.IniSave();
  EXPECT_EQ(b.IsChanged, 1);
}

TEST_F(SettingsFile, WhatAKilledSaveLeftIsRemovedAtTheNextStartAndNothingElse) {
  const std::vector<std::string> names = {".pellago.ini.Ab12Z9",   ".pellago.ini.zzzzzz",
                                          ".pellago.ini.toolong1", ".pellago.ini.ab_12z",
                                          ".other.ini.Ab12Z9",     "pellago.ini.Ab12Z9"};
  for (const std::string& name : names) WriteText(programDir / name, "left\r\n");
  std::filesystem::create_directory(programDir / ".pellago.ini.folder");
  Load(Fixture("example.ini"));
  std::vector<std::string> left = FilesInProgramDir();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.ini.Ab12Z9", ".pellago.ini.ab_12z",
                                            ".pellago.ini.toolong1", "pellago.ini",
                                            "pellago.ini.Ab12Z9"}));
  EXPECT_TRUE(std::filesystem::is_directory(programDir / ".pellago.ini.folder"));
}

TEST_F(SettingsFile, AFailedSaveIsToldOnceAndTriedAgainAtTheNextMoment) {
  PellagoBar& b = Load(Fixture("example.ini"));
  ASSERT_EQ(b.SetListItem(0, -1, "Write", "write.exe", ""), 2);
  platform::textFileHostCalls().write = WriteToFullDisk;
  b.IniSave();
  b.IniSave();
  ASSERT_EQ(sim.boxes.size(), 1u) << "told once, not at each save";
  EXPECT_EQ(sim.boxes[0].text, "Settings could not be saved: No space left on device");
  EXPECT_EQ(sim.boxes[0].style, MB_OK | MB_ICONHAND);
  EXPECT_EQ(b.IsChanged, 1);

  platform::textFileHostCalls() = calls;
  b.IniSave();
  EXPECT_EQ(b.IsChanged, 0);
  EXPECT_NE(ReadIni().find("Write=write.exe;"), std::string::npos);
  // After a good save a new failure is told again.
  b.IsChanged = 1;
  platform::textFileHostCalls().write = WriteToFullDisk;
  b.IniSave();
  EXPECT_EQ(sim.boxes.size(), 2u);

  // Ending with the changes unsaved says so, without a box, and marks the run as failed.
  testing::internal::CaptureStderr();
  StopBar();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pellago: settings could not be saved: No space left on device; the changes are "
            "lost\n");
  EXPECT_EQ(sim.boxes.size(), 2u);
  EXPECT_TRUE(EndedWithUnsavedChanges());
}

TEST_F(SettingsFile, ChangesMadeWhileRunningAreSavedWhenTheBarEnds) {
  PellagoBar& b = Load(Fixture("example.ini"));
  ASSERT_EQ(b.SetListItem(0, 1, "Edit", "c:\\bin\\edit.exe", ""), 1);
  StopBar();
  PellagoBar& r = StartBar();
  EXPECT_EQ(Items(*r.LaunchList[0])[1], (ItemTexts{"Edit", "c:\\bin\\edit.exe", "c:\\bin"}));
}

// A real process saving over and over, killed at a random moment: the file on disk is always
// one of the two versions it saves, whole.
class KilledSaves : public SettingsFile {
 protected:
  // Starts the saving bar and returns once it saves in a loop; its stdout is read here.
  pid_t StartSaving() {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dir = programDir.string();
    char* argv[] = {const_cast<char*>(PELLAGO_SAVING_BAR), dir.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, PELLAGO_SAVING_BAR, &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[64];
    pollfd readable{out[0], POLLIN, 0};
    while (pid > 0 && said.find('\n') == std::string::npos && ::poll(&readable, 1, 20000) > 0) {
      ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    EXPECT_EQ(said, "saving\n");
    return pid;
  }

  int LeftoverNewFiles() const {
    int count = 0;
    for (const std::string& name : FilesInProgramDir())
      count += name.rfind(".pellago.ini.", 0) == 0;
    return count;
  }
};

TEST_F(KilledSaves, KilledSaveLeavesTheOldOrTheNewFileWhole) {
  std::random_device seed;
  unsigned int seedValue = seed();
  SCOPED_TRACE("seed " + std::to_string(seedValue));
  std::mt19937 random(seedValue);
  std::uniform_int_distribution<int> momentUs(0, 30000);
  int killedInsideASave = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int leftBefore = LeftoverNewFiles();
    pid_t pid = StartSaving();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(momentUs(random)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string first = ReadText(programDir / "first.ini");
    std::string second = ReadText(programDir / "second.ini");
    ASSERT_NE(first, second);
    std::string onDisk = ReadIni();
    EXPECT_TRUE(onDisk == first || onDisk == second) << onDisk.size() << " bytes";
    // The new file a save was writing stays behind, beside the whole old one.
    killedInsideASave += LeftoverNewFiles() > leftBefore;
  }
  EXPECT_GT(killedInsideASave, 0) << "no kill landed inside a save";
}

}  // namespace

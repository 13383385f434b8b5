// The file-open dialog: what it lists, how typed names, patterns and directories are taken,
// what it delivers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/str.h"
#include "platform/host/dos_path.h"
#include "platform/owl/owl.h"
#include "tests/unit/support/dialog_fixture.h"
#include "tests/unit/support/host_files.h"

namespace {

using platform::sim::DialogController;
using Rows = std::vector<std::string>;

std::string Dos(const std::filesystem::path& host) {
  return platform::ToDosPath(host.string());
}

// The conversion is done in place, on the by-value copy, so the caller's string is unchanged. The
// returned pointer is turned into a new string before that copy goes away.
std::string Lower(std::string text) {
  return strtolower(text.data());
}

class FileDialogRun : public DialogTest {
 protected:
  // The dialog starts in the process's current directory, so it is set after the files are made.
  // Names in mixed case show that matching and sorting disregard case.
  FileDialogRun() : app_(kAppName, 1, 0, "", SW_SHOWNORMAL) {
    MakeFile("windows/notepad.exe");
    MakeFile("windows/Write.EXE");
    MakeFile("windows/readme.txt");
    MakeFile("windows/system/drv.exe");
    std::filesystem::current_path(WindowsDir());
  }

  // The buffer serves both ways: it goes in as the starting pattern and on OK holds the chosen
  // path. Filling it anew each time lets one test run several dialogs.
  int Run(const char* start, int resourceId = SD_FILEOPEN) {
    copytext(path, start);
    return app_.ExecDialog(new TFileDialog(nullptr, resourceId, path));
  }

  TApplication app_;
  char path[256] = "";
};

TEST_F(FileDialogRun, ListsTheCurrentDirectoryForThePattern) {
  Run("*.exe");
  const auto& shown = sim.dialogs.at(0);
  EXPECT_EQ(shown.caption, "File Open");
  EXPECT_EQ(shown.Shown(ID_FNAME).text, "*.exe");
  EXPECT_EQ(shown.Shown(ID_FPATH).text, Lower(Dos(WindowsDir())));
  // Write.EXE matches *.exe despite its case and sorts after notepad.exe, which plain character
  // order would reverse. The subdirectory's drv.exe is not listed, as only the current directory
  // is searched.
  EXPECT_EQ(shown.Shown(ID_FLIST).rows, (Rows{"notepad.exe", "Write.EXE"}));
  EXPECT_EQ(shown.Shown(ID_DLIST).rows, (Rows{"[-c-]", "[..]", "[system]"}));
}

TEST_F(FileDialogRun, TypedNameComesBackFullyQualifiedInLowerCase) {
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(ID_FNAME, "Write.EXE");
    d.Press(IDOK);
  });
  EXPECT_EQ(Run("*.exe"), IDOK);
  EXPECT_EQ(std::string(path), Lower(Dos(WindowsDir() / "Write.EXE")));
}

TEST_F(FileDialogRun, HostPathsTypedWholeAreTakenAsTheirDosPaths) {
  // HOME is pointed at the test's own tree, so the tilde path leads to the same system directory
  // as the whole path in host.
  ScopedEnv home("HOME", programDir.string());
  std::string host = (WindowsDir() / "system" / "drv.exe").string();
  sim.dialogScripts.push_back([&host](DialogController& d) {
    d.Type(ID_FNAME, "~/windows/system");  // a directory: it is opened
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    // Opening a directory keeps the pattern, so *.exe now finds drv.exe there.
    EXPECT_EQ(d.Rows(ID_FLIST), Rows{"drv.exe"});
    d.Type(ID_FNAME, host);
    d.Press(IDOK);
  });
  EXPECT_EQ(Run("*.exe"), IDOK);
  EXPECT_EQ(std::string(path), Lower(Dos(host)));
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(FileDialogRun, TheProgramPatternListsEveryFileTheUserMayRun) {
  // A program without an extension: *.exe lists it because it may be run, not because its name
  // matches.
  WriteProgram(WindowsDir() / "xeyes", "#!/bin/sh\n");
  Run("*.exe");
  EXPECT_EQ(sim.dialogs.at(0).Shown(ID_FLIST).rows, (Rows{"notepad.exe", "Write.EXE", "xeyes"}));
  Run("*.txt");
  EXPECT_EQ(sim.dialogs.at(1).Shown(ID_FLIST).rows, Rows{"readme.txt"}) << "other patterns match";
}

TEST_F(FileDialogRun, PatternsAndDirectoriesChangeTheListAndKeepTheDialogOpen) {
  sim.dialogScripts.push_back([this](DialogController& d) {
    d.Type(ID_FNAME, "*.txt");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Rows(ID_FLIST), Rows{"readme.txt"});

    d.Type(ID_FNAME, "system");
    d.Press(IDOK);
    EXPECT_EQ(d.Text(ID_FNAME), "*.txt") << "the pattern stays";
    EXPECT_EQ(d.Text(ID_FPATH), Lower(Dos(WindowsDir() / "system")));
    // The directory holds only drv.exe, so the kept *.txt pattern finds nothing.
    EXPECT_TRUE(d.Rows(ID_FLIST).empty());

    // Directory and pattern come in one entry: the part before the last backslash moves up to the
    // parent, the rest becomes the new pattern and brings back its two programs.
    d.Type(ID_FNAME, "..\\*.exe");
    d.Press(IDOK);
    EXPECT_EQ(d.Text(ID_FPATH), Lower(Dos(WindowsDir())));
    EXPECT_EQ(d.Rows(ID_FLIST).size(), 2u);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Run("*.exe"), IDCANCEL);
  EXPECT_STREQ(path, "*.exe") << "Cancel leaves the caller's buffer alone";
  EXPECT_EQ(std::filesystem::current_path(), WindowsDir())
      << "the current directory follows the directories opened";
}

TEST_F(FileDialogRun, RowsFillTheNameAndADoubleClickPicks) {
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Select(ID_FLIST, 1);
    EXPECT_EQ(d.Text(ID_FNAME), "Write.EXE");
    // Row 2 is [system], after the drive and the parent. Selecting it only writes the directory
    // with the current pattern into the name; the double click is what opens it. A double click on
    // a file then ends the dialog as OK would.
    d.Select(ID_DLIST, 2);
    EXPECT_EQ(d.Text(ID_FNAME), "system\\*.exe");
    d.DoubleClick(ID_DLIST, 2);
    EXPECT_EQ(d.Rows(ID_FLIST), Rows{"drv.exe"});
    d.DoubleClick(ID_FLIST, 0);
  });
  EXPECT_EQ(Run("*.exe"), IDOK);
  EXPECT_EQ(std::string(path), Lower(Dos(WindowsDir() / "system" / "drv.exe")));
}

TEST_F(FileDialogRun, MissingOrTooLongNamesAreRefusedWithAMessage) {
  // This file exists, so only its length can be the reason for refusal. The typed name has 70 + 1
  // + 5 = 76 characters, within the limit of 79, but the full path with its directory in front
  // exceeds it.
  std::string deep(70, 'd');
  MakeFile("windows/" + deep + "/x.exe");
  sim.dialogScripts.push_back([&deep](DialogController& d) {
    d.Type(ID_FNAME, "nothere.exe");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    d.Type(ID_FNAME, deep + "\\x.exe");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
    d.Type(ID_FNAME, "");
    d.Press(IDOK);
    EXPECT_TRUE(d.IsOpen());
  });
  // None of the three entries closes the dialog, and the script ends with it open, which counts as
  // Cancel.
  EXPECT_EQ(Run("*.exe"), IDCANCEL);
  ASSERT_EQ(sim.boxes.size(), 2u);
  EXPECT_EQ(sim.boxes[0].text, "Cannot find the file\n" + Dos(WindowsDir() / "nothere.exe"));
  EXPECT_NE(sim.boxes[1].text.find("longer than 79 characters"), std::string::npos);
  EXPECT_EQ(sim.boxes[0].owner, sim.dialogs[0].dialog);
  EXPECT_EQ(sim.beeps.size(), 1u) << "an empty name only beeps";
}

TEST_F(FileDialogRun, ACallersTemplateWithTheSameControlsWorksAlike) {
  MakeFile("windows/ding.wav");
  sim.dialogScripts.push_back([](DialogController& d) {
    EXPECT_EQ(d.Rows(ID_FLIST), Rows{"ding.wav"});
    // Selecting the row fills in the name, so Enter has a file to deliver without anything being
    // typed.
    d.Select(ID_FLIST, 0);
    d.PressEnter();
  });
  EXPECT_EQ(Run("*.wav", 300), IDOK);
  EXPECT_EQ(sim.dialogs.at(0).caption, "Browse Sound");
  EXPECT_EQ(std::string(path), Lower(Dos(WindowsDir() / "ding.wav")));
}

}  // namespace

// Where the program's files are: the layout found from where the program stands, and a bar in
// the installed layout, whose settings are the user's own.
#include "platform/host/install_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/launch_item.h"
#include "platform/host/dos_path.h"
#include "platform/win16.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

// Lists folders as well as files, relative to the given folder. The order of directory iteration
// is not specified, so the names are sorted to let two listings be compared.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Builds folder trees below programDir. The layout in use is kept by the platform and not by the
// fixture, so an empty one is put back at the end; a later test would otherwise run with paths of
// this one.
class Layout : public SimTest {
 protected:
  ~Layout() override { platform::UseProgramLayout(platform::InstallLayout{}); }

  fs::path Make(const std::string& folder) {
    fs::create_directories(programDir / folder);
    return programDir / folder;
  }
  std::string At(const std::string& relative) const { return (programDir / relative).string(); }
};

// The folders around the program decide. A windows folder beside it means portable, even when
// ../share/pellago exists too; that folder alone means installed; with neither, the paths are
// those of a portable copy.
TEST_F(Layout, FoundFromWhereTheProgramStands) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    // Only the path is given; no file is made there, so the search cannot depend on the program
    // itself existing.
    const char* program;
    platform::UserFolders user;  // relative to programDir when not empty
    bool installed;
    // For an installed program this lies in share and not where the program stands, so that what
    // is looked for beside the module is found among the shared files.
    const char* moduleFile;
    const char* windows;
    // Empty when not installed: the layout then names no settings file of the user's.
    const char* settings;
  } cases[] = {
      {"portable",
       {"app/windows"},
       "app/pellago",
       {"cfg", "home"},
       false,
       "app/pellago",
       "app/windows",
       ""},
      {"windows/ beside the program wins over share/",
       {"usr/bin/windows", "usr/share/pellago/windows"},
       "usr/bin/pellago",
       {"cfg", "home"},
       false,
       "usr/bin/pellago",
       "usr/bin/windows",
       ""},
      {"installed",
       {"usr/bin", "usr/share/pellago/windows"},
       "usr/bin/pellago",
       {"cfg", "home"},
       true,
       "usr/share/pellago/pellago",
       "usr/share/pellago/windows",
       "cfg/pellago/pellago.ini"},
      {"installed, XDG_CONFIG_HOME empty",
       {"usr/bin", "usr/share/pellago"},
       "usr/bin/pellago",
       {"", "home"},
       true,
       "usr/share/pellago/pellago",
       "usr/share/pellago/windows",
       "home/.config/pellago/pellago.ini"},
      {"neither: as before, beside the program",
       {"tools"},
       "tools/pellago",
       {"cfg", "home"},
       false,
       "tools/pellago",
       "tools/windows",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from nothing, since a windows folder left by the case before would change
    // the answer.
    fs::remove_all(programDir);
    for (const std::string& folder : c.folders) Make(folder);
    // An empty configHome has to stay empty. Through At it would become programDir, an absolute
    // path, and would count as set.
    platform::UserFolders user{c.user.configHome.empty() ? "" : At(c.user.configHome),
                               At(c.user.home)};
    platform::InstallLayout layout = platform::FindInstallLayout(At(c.program), user);
    EXPECT_EQ(layout.installed, c.installed);
    EXPECT_EQ(layout.moduleFile, At(c.moduleFile));
    EXPECT_EQ(layout.windowsDirectory, At(c.windows));
    EXPECT_EQ(layout.settingsFile, *c.settings ? At(c.settings) : "");
  }
}

TEST_F(Layout, ConfigurationFolderFromTheEnvironment) {
  Make("usr/bin");
  Make("usr/share/pellago");
  struct Case {
    const char* name;
    platform::UserFolders user;
    const char* settings;
  } cases[] = {
      {"XDG_CONFIG_HOME", {"/x/cfg", "/x/home"}, "/x/cfg/pellago/pellago.ini"},
      {"a relative XDG_CONFIG_HOME counts as unset",
       {"cfg", "/x/home"},
       "/x/home/.config/pellago/pellago.ini"},
      {"no home: nothing is read or written", {"", ""}, ""},
      {"a relative home is no home", {"", "home"}, ""},
  };
  // The folders under /x need not exist, because the settings path is only worked out here. Only
  // absolute folders count: a relative configHome falls back to home, and without a usable home
  // the settings path is empty while the layout still counts as installed.
  for (const Case& c : cases) {
    platform::InstallLayout layout = platform::FindInstallLayout(At("usr/bin/pellago"), c.user);
    EXPECT_TRUE(layout.installed) << c.name;
    EXPECT_EQ(layout.settingsFile, c.settings) << c.name;
  }
}

// A bar installed under programDir/usr, with its user's home beside it.
class InstalledBar : public Layout {
 protected:
  // The order matters: FindInstallLayout looks at the folders on disk, so the tree is made first,
  // and its answer is handed on before a test starts the bar. The empty configHome sends the
  // settings to home/.config.
  InstalledBar() {
    Make("usr/bin");
    WriteText(Make("usr/share/pellago/windows") / "win.ini",
              "[windows]\nPrograms=com exe\n\n[Extensions]\ntxt=notepad.exe ^.txt\n");
    for (const char* launcher : {"notepad.exe", "write.exe"}) {
      WriteProgram(programDir / "usr/share/pellago/windows" / launcher, "#!/bin/sh\n");
    }
    WriteText(programDir / "usr/share/pellago/pellago.wri", "help");
    Make("home");
    layout = platform::FindInstallLayout(At("usr/bin/pellago"), {"", At("home")});
    // The layout goes to two places: the platform's file handling, and the simulated system, which
    // reports the module file and the windows folder to the bar.
    platform::UseProgramLayout(layout);
    sim.moduleFileName = layout.moduleFile;
    sim.windowsDirectory = layout.windowsDirectory;
  }
  fs::path Config() const { return programDir / "home/.config/pellago"; }

  platform::InstallLayout layout;
};

TEST_F(InstalledBar, KeepsTheSettingsInTheUsersFolderCreatedAtTheFirstSave) {
  // Taken before the first start, to show at the end that running and saving left the installed
  // folder as it was.
  std::vector<std::string> installed = FilesBelow(programDir / "usr");

  StartBar();
  StopBar();
  EXPECT_FALSE(fs::exists(programDir / "home/.config")) << "nothing changed, nothing made";

  StartBar();
  bar->Attr.X = 300;
  // The test changes X behind the bar's back, so it also sets the flag that makes the bar save
  // when it stops.
  bar->IsChanged = 1;
  StopBar();
  EXPECT_NE(ReadText(Config() / "pellago.ini").find("X=300\r\n"), std::string::npos);
  struct stat info;
  ASSERT_EQ(::stat(Config().c_str(), &info), 0);
  // The mask leaves the permission bits without the file type: the new folder is open to its owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(FilesBelow(programDir / "usr"), installed) << "nothing written beside the program";

  StartBar();
  // The value can only have come from the file in the user's folder, as nothing was written beside
  // the program.
  EXPECT_EQ(bar->Attr.X, 300);
  // The help document stands beside the module as the bar sees it.
  EXPECT_EQ(platform::ToHostPath(std::string(bar->strCurDir) + "\\pellago.wri"),
            At("usr/share/pellago/pellago.wri"));
}

TEST_F(InstalledBar, AUserWithoutSettingsStartsFromTheShippedOnesAndSavesTheirOwn) {
  const std::string shipped =
      "[Launch Item 0]\r\nTitle=New\r\nFile Manager=winfile.exe\r\nNotepad=notepad\r\n";
  WriteText(programDir / "usr/share/pellago/pellago.ini", shipped);
  // Turns the launch lists into title=path lines to compare. Each list keeps its own position
  // between First and Next, so a list must not be walked again inside its own loop.
  auto lists = [this] {
    std::vector<std::string> texts;
    for (int n = 0; n < bar->numlists; ++n) {
      for (void* item = bar->LaunchList[n]->First(); item; item = bar->LaunchList[n]->Next()) {
        texts.push_back(std::string(ItemTitle(item)) + "=" + ItemPath(item));
      }
    }
    return texts;
  };
  const std::vector<std::string> kDefault = {"Title=New", "File Manager=winfile.exe",
                                             "Notepad=notepad"};

  StartBar();
  EXPECT_EQ(lists(), kDefault);
  bar->Attr.X = 300;
  bar->IsChanged = 1;
  StopBar();
  EXPECT_EQ(ReadText(programDir / "usr/share/pellago/pellago.ini"), shipped);
  std::string own = ReadText(Config() / "pellago.ini");
  EXPECT_NE(own.find("X=300\r\n"), std::string::npos);
  // The saved entries end in a semicolon, which the shipped file does not have. So the bar wrote
  // out the lists it had read, and did not just copy the file.
  EXPECT_NE(own.find("Title=New;\r\nFile Manager=winfile.exe;\r\n"), std::string::npos);

  // From then on the user's own file is read, even when it holds no lists.
  WriteText(Config() / "pellago.ini", "[Settings]\r\nX=40\r\n");
  // The shipped settings are a start only for a user without a file. If empty lists brought them
  // back, a user who had removed the lists would see them return.
  StartBar();
  EXPECT_EQ(bar->Attr.X, 40);
  EXPECT_EQ(bar->numlists, 0);
  StopBar();
}

TEST_F(InstalledBar, ReadsTheUsersOwnWinIniFirst) {
  fs::path document = programDir / "home/notes.txt";
  WriteText(document, "x");
  struct Case {
    const char* userWinIni;  // nullptr: the user has none
    const char* programs;
    const char* textProgram;
  } cases[] = {
      {nullptr, "com exe", "usr/share/pellago/windows/notepad.exe"},
      {"[windows]\nPrograms=sh\n[Extensions]\ntxt=write.exe ^.txt\n", "sh",
       "usr/share/pellago/windows/write.exe"},
  };
  // The cases must run in this order: the first needs the user to have no win.ini, and the second
  // leaves one behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programs);
    if (c.userWinIni) {
      fs::create_directories(Config());
      WriteText(Config() / "win.ini", c.userWinIni);
    }
    StartBar();
    // Only the beginning is compared, as ExecString may hold more after the programs of win.ini.
    EXPECT_EQ(std::string(bar->ExecString).substr(0, std::strlen(c.programs)), c.programs);
    char program[256];
    EXPECT_GT(
        FindExecutable(platform::ToDosPath(document.string()).c_str(), bar->strWinDir, program),
        32);
    // The user's win.ini names the program without a folder, and it is still found in the shipped
    // windows folder.
    EXPECT_EQ(program, platform::ToDosPath(At(c.textProgram)));
    StopBar();
  }
}

}  // namespace

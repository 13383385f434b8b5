// WinLaunch: documents started in their program, the working directory made current and given
// back, failures reported; LaunchNamed; the program extensions read from win.ini.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "model/str.h"
#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/sim_fixture.h"

namespace {

// In the extension lines ^ stands for the document's name without its extension. exe is listed as
// a document type too, so a program not recognised as one shows up as an argument of notepad.exe.
constexpr const char* kWinIni =
    "[windows]\r\n"
    "Programs=com exe bat pif\r\n"
    "\r\n"
    "[Extensions]\r\n"
    "txt=notepad.exe ^.txt\r\n"
    "exe=notepad.exe ^.exe\r\n";

// WinLaunch writes the command it finally used back into the caller's text. The tests therefore
// pass a writable array of 256 characters and compare its contents after the call.
class WinLaunch : public SimTest {
 protected:
  void SetUp() override {
    WriteText(programDir / "windows" / "win.ini", kWinIni);
    // "bin/tool." and "bin/tool" are two different files on the host, one ending in a dot and one
    // without any extension, and each has a test that needs it. All files are there before the bar
    // starts.
    for (const char* program :
         {"windows/notepad.exe", "windows/write.exe", "my.dir/tool.exe", "bin/tool.", "bin/tool"}) {
      WriteProgram(programDir / program, "#!/bin/sh\n");
    }
    WriteText(programDir / "docs" / "readme.txt", "hello\n");
    WriteText(programDir / "docs" / "notes.zzz", "hello\n");
    std::filesystem::create_directories(programDir / "work");
    std::filesystem::create_directories(programDir / "empty");
    StartBar();
  }

  std::string Dos(const char* relative) const {
    // lexically_normal works on the text alone, so this also serves for names such as docs/a.wri
    // that are not on the disk.
    return platform::ToDosPath((programDir / relative).lexically_normal().string());
  }
  // The same name in host form, as a started process sees it in its arguments and its working
  // directory.
  std::string Host(const char* relative) const {
    return (programDir / relative).lexically_normal().string();
  }
  std::string CurrentDir() const {
    char dir[512];
    // An unreadable current directory gives an empty string, which differs from any real directory
    // the tests compare with.
    return dos_getcwd(dir, sizeof dir) ? dir : "";
  }

  // No desktop MIME database: a document win.ini does not know has no program.
  ScopedEnv path{"PATH", (programDir / "empty").string()};
};

TEST_F(WinLaunch, DocumentsStartInTheirProgramAndProgramsAsTheyAre) {
  // Each case gives the typed command, the text left in the buffer in DOS form, and the arguments
  // and directory of the process in host form. With an empty wdir the program's own directory is
  // used and not the document's: readme.txt lies in docs, but Notepad starts in windows.
  struct Case {
    std::string command, wdir, expanded;
    std::vector<std::string> argv;
    std::string directory;
  } cases[] = {
      {Dos("docs/readme.txt"),
       "",
       Dos("windows/notepad.exe") + " " + Dos("docs/readme.txt"),
       {Host("windows/notepad.exe"), Host("docs/readme.txt")},
       Host("windows")},
      {Dos("docs/readme.txt"),
       Dos("work"),
       Dos("windows/notepad.exe") + " " + Dos("docs/readme.txt"),
       {Host("windows/notepad.exe"), Host("docs/readme.txt")},
       Host("work")},
      {Dos("windows/notepad.exe"),
       "",
       Dos("windows/notepad.exe"),
       {Host("windows/notepad.exe")},
       Host("windows")},
      {Dos("windows/write.exe") + " " + Dos("docs/a.wri"),
       "",
       Dos("windows/write.exe") + " " + Dos("docs/a.wri"),
       {Host("windows/write.exe"), Host("docs/a.wri")},
       Host("windows")},
      // The empty extension of a command ending in "." is in every extension list.
      {Dos("bin/tool."), "", Dos("bin/tool."), {Host("bin/tool.")}, Host("bin")},
      // Only the first "." counts: "dir\tool.exe" is no program extension.
      {Dos("my.dir/tool.exe"),
       "",
       Dos("windows/notepad.exe") + " " + Dos("my.dir/tool.exe"),
       {Host("windows/notepad.exe"), Host("my.dir/tool.exe")},
       Host("windows")},
  };
  // Taken once for all cases, so a directory that one case failed to give back would be seen at
  // once.
  std::string before = CurrentDir();
  for (const Case& c : cases) {
    sim.processes.clear();
    char str[256];
    copytext(str, c.command.c_str());
    bar->WinLaunch(str, c.wdir.c_str());
    EXPECT_EQ(str, c.expanded) << c.command;
    ASSERT_EQ(sim.processes.size(), 1u) << c.command;
    EXPECT_EQ(sim.processes[0].argv, c.argv) << c.command;
    EXPECT_EQ(sim.processes[0].hostDirectory, c.directory) << c.command;
    EXPECT_EQ(CurrentDir(), before) << c.command;
  }
  EXPECT_TRUE(sim.boxes.empty());
}

TEST_F(WinLaunch, AProgramInADirectoryWithASpaceIsQuotedBeforeItsDocument) {
  WriteText(programDir / "my windows" / "win.ini", kWinIni);
  WriteProgram(programDir / "my windows" / "notepad.exe", "#!/bin/sh\n");
  // The simulated Windows directory and the bar's own copy of its name are changed together, so
  // that both lead to the new win.ini and the new notepad.exe.
  sim.windowsDirectory = Host("my windows");
  copytext(bar->strWinDir, Dos("my windows").c_str());
  char str[256];
  copytext(str, Dos("docs/readme.txt").c_str());
  bar->WinLaunch(str, "");
  // Without quotes the command would break at the space and "my" would pass for the program. They
  // surround the program only, and they are gone again from the argument list checked below.
  EXPECT_EQ(str, "\"" + Dos("my windows/notepad.exe") + "\" " + Dos("docs/readme.txt"));
  ASSERT_EQ(sim.processes.size(), 1u);
  EXPECT_EQ(sim.processes[0].argv,
            (std::vector<std::string>{Host("my windows/notepad.exe"), Host("docs/readme.txt")}));
  EXPECT_EQ(sim.processes[0].hostDirectory, Host("my windows"));
}

TEST_F(WinLaunch, RelativeDocumentGoesToItsProgramByItsAbsoluteName) {
  // The program starts in its own directory: a relative name would name another file there, and
  // one beginning with "-" would be an option.
  WriteText(programDir / "docs" / "-rf.txt", "x\n");
  std::filesystem::path before = std::filesystem::current_path();
  // Makes the typed names valid as relative ones. The directory is set back at the end because it
  // belongs to the whole process and would carry over into later tests.
  std::filesystem::current_path(programDir / "docs");
  for (const char* typed : {"readme.txt", "-rf.txt"}) {
    sim.processes.clear();
    char str[256];
    copytext(str, typed);
    bar->WinLaunch(str, "");
    std::string document = std::string("docs/") + typed;
    EXPECT_EQ(str, Dos("windows/notepad.exe") + " " + Dos(document.c_str())) << typed;
    ASSERT_EQ(sim.processes.size(), 1u) << typed;
    EXPECT_EQ(sim.processes[0].argv,
              (std::vector<std::string>{Host("windows/notepad.exe"), Host(document.c_str())}));
  }
  std::filesystem::current_path(before);
}

TEST_F(WinLaunch, DocumentWithoutProgramIsTriedAsItIsAndReported) {
  char str[256];
  copytext(str, Dos("docs/notes.zzz").c_str());
  bar->WinLaunch(str, "");
  // No program was found for zzz, so nothing was put in front and the text is unchanged.
  EXPECT_EQ(str, Dos("docs/notes.zzz"));
  EXPECT_TRUE(sim.processes.empty()) << "a file that is no program is not started";
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Error Launching Program\nMay be spaces in executable\n\n" +
                                   Dos("docs/notes.zzz") + ": not executable");
}

TEST_F(WinLaunch, ExpandedCommandThatWouldNotFitStaysAsItWas) {
  // If the DOS name of the program directory has P characters, the document has P + 192 and the
  // expanded command 2P + 213. The test thus fits any P from 22 to 63.
  std::string deep = "docs/" + std::string(175, 'd');
  WriteText(programDir / deep / "readme.txt", "x");
  std::string document = Dos((deep + "/readme.txt").c_str());
  // These two checks hold the setup in place: the document alone fits the 256 characters with its
  // ending zero, but program, space and document together do not. In another directory length the
  // test would prove nothing.
  ASSERT_LT(document.size(), 256u);
  ASSERT_GE(Dos("windows/notepad.exe").size() + 1 + document.size(), 256u);
  char str[256];
  copytext(str, document.c_str());
  bar->WinLaunch(str, "");
  // The command is left whole, because one cut off at the end would name a different document.
  EXPECT_EQ(str, document);
}

TEST_F(WinLaunch, FailedStartIsReportedAndTheDirectoryGivenBack) {
  sim.processResult = -1;
  // Run silent and noisy: the box must come either way, the beep only with IsNoisy set.
  for (int16_t noisy : {0, 1}) {
    sim.boxes.clear();
    sim.beeps.clear();
    sim.processes.clear();
    bar->IsNoisy = noisy;
    std::string before = CurrentDir();
    char str[256];
    copytext(str, Dos("windows/notepad.exe").c_str());
    bar->WinLaunch(str, Dos("work").c_str());

    ASSERT_EQ(sim.processes.size(), 1u);
    // The start was attempted in the given directory, so the directory had really been changed and
    // there was something to give back.
    EXPECT_EQ(sim.processes[0].hostDirectory, Host("work")) << "made current for the start";
    EXPECT_EQ(CurrentDir(), before) << "and given back after the failure";
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text, "Error Launching Program\nMay be spaces in executable");
    EXPECT_EQ(sim.boxes[0].caption, "Pellago");
    EXPECT_EQ(sim.boxes[0].style, MB_ICONHAND);
    EXPECT_EQ(sim.beeps, noisy ? std::vector<UINT>{MB_ICONHAND} : std::vector<UINT>{});
  }
}

TEST_F(WinLaunch, AFailureNamesTheProgramAndTheHostsReasonWhenKnown) {
  const std::string kFixed = "Error Launching Program\nMay be spaces in executable";
  // The result 4242 does not itself signal a failure, so the first three cases fail on the look at
  // the file. The message names only the program, without its quotes and arguments. Negative
  // results carry the host's error number: EACCES and ENOEXEC have a text of their own, EIO adds
  // none.
  const struct {
    std::string command;
    long spawnResult;
    std::string added;  // below the fixed text
  } kCases[] = {
      {"nosuchprog", 4242, "\n\nnosuchprog: not found"},
      {"\"" + Dos("docs/notes.zzz") + "\" -x", 4242,
       "\n\n" + Dos("docs/notes.zzz") + ": not executable"},
      {Dos("work") + " -x", 4242, "\n\n" + Dos("work") + ": not executable"},
      {Dos("windows/notepad.exe"), -EACCES,
       "\n\n" + Dos("windows/notepad.exe") + ": permission denied"},
      {Dos("windows/notepad.exe"), -ENOEXEC,
       "\n\n" + Dos("windows/notepad.exe") + ": not executable"},
      {Dos("windows/notepad.exe"), -EIO, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    sim.boxes.clear();
    sim.processResult = c.spawnResult;
    char str[256];
    copytext(str, c.command.c_str());
    bar->WinLaunch(str, "");
    ASSERT_EQ(sim.boxes.size(), 1u);
    EXPECT_EQ(sim.boxes[0].text, kFixed + c.added);
  }
}

TEST_F(WinLaunch, WorkingDirectoryIsSetWhenTheBarsOwnCannotBeRead) {
  // A directory whose name is longer than any the bar stores, and one deleted under the bar.
  std::filesystem::path deep = programDir / std::string(200, 'a') / std::string(200, 'b');
  // Each part has 200 characters, which the host accepts as a name, but the two together make more
  // than 400.
  std::filesystem::create_directories(deep);
  std::filesystem::path gone = programDir / "gone";
  std::filesystem::create_directories(gone);
  // The bar must come back to the long directory although it cannot store its name. A deleted one
  // cannot be returned to, and the program's directory is taken instead.
  const struct {
    std::filesystem::path current;
    bool deleted;
    std::filesystem::path after;
  } kCases[] = {{deep, false, deep}, {gone, true, programDir}};
  std::filesystem::path start = std::filesystem::current_path();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.current.string());
    sim.processes.clear();
    std::filesystem::current_path(c.current);
    // Removed only after it was made current, so the process is left standing in a directory
    // without a name.
    if (c.deleted) std::filesystem::remove(c.current);
    char str[256];
    copytext(str, Dos("windows/notepad.exe").c_str());
    bar->WinLaunch(str, Dos("work").c_str());
    ASSERT_EQ(sim.processes.size(), 1u);
    EXPECT_EQ(sim.processes[0].hostDirectory, Host("work"));
    EXPECT_EQ(std::filesystem::current_path(), c.after);
  }
  std::filesystem::current_path(start);
}

TEST_F(WinLaunch, LaunchNamedRemembersTheExpandedCommand) {
  std::vector<std::string> shownTexts;
  // Builds an answer that notes the text the prompt offered before it returns the typed one. The
  // texts are collected by reference, so the vector has to outlive the queued answers.
  auto answer = [&shownTexts](std::optional<std::string> typed) {
    return [&shownTexts, typed](const platform::InputRequest& request) {
      shownTexts.push_back(request.text);
      return typed;
    };
  };
  sim.inputAnswers.push_back(answer(Dos("docs/readme.txt")));
  bar->LaunchNamed();
  ASSERT_EQ(sim.inputs.size(), 1u);
  const platform::InputRequest& first = sim.inputs[0].request;
  EXPECT_EQ(first.caption, "Pellago");
  EXPECT_EQ(first.prompt, "Enter Command Line to Run");
  // 255 characters and the ending zero fill a buffer of 256.
  EXPECT_EQ(first.maxChars, 255);
  ASSERT_EQ(sim.processes.size(), 1u);
  // LaunchNamed passes a working directory along, so Notepad starts in docs, where a bare
  // WinLaunch would have used the program's own directory.
  EXPECT_EQ(sim.processes[0].hostDirectory, Host("docs")) << "the typed command's directory";

  sim.inputAnswers.push_back(answer(std::nullopt));
  bar->LaunchNamed();
  // The first prompt is empty. The second offers the expanded command, with Notepad in front, and
  // not the bare document name that was typed.
  EXPECT_EQ(shownTexts, (std::vector<std::string>{
                            "", Dos("windows/notepad.exe") + " " + Dos("docs/readme.txt")}));
  EXPECT_EQ(sim.processes.size(), 1u) << "Cancel starts nothing";
}

TEST_F(WinLaunch, LaunchNamedTakesTypedHostPathsAsTheFieldsDo) {
  ScopedEnv home{"HOME", programDir.string()};
  sim.inputAnswers.push_back([](const platform::InputRequest&) {
    return std::optional<std::string>("~/docs/readme.txt");
  });
  bar->LaunchNamed();
  ASSERT_EQ(sim.processes.size(), 1u);
  EXPECT_EQ(sim.processes[0].argv,
            (std::vector<std::string>{Host("windows/notepad.exe"), Host("docs/readme.txt")}));
  EXPECT_TRUE(sim.boxes.empty());
  // The remembered text is in DOS form with the tilde already replaced, so running it again no
  // longer depends on HOME.
  EXPECT_EQ(std::string(bar->strLaunchNamed),
            Dos("windows/notepad.exe") + " " + Dos("docs/readme.txt"));

  sim.inputAnswers.push_back(
      [](const platform::InputRequest&) { return std::optional<std::string>("~/bin/tool -v"); });
  bar->LaunchNamed();
  ASSERT_EQ(sim.processes.size(), 2u);
  // A command without an extension runs as a program itself, and the "-v" behind it passes through
  // unchanged.
  EXPECT_EQ(sim.processes[1].argv, (std::vector<std::string>{Host("bin/tool"), "-v"}));
  EXPECT_EQ(sim.processes[1].hostDirectory, Host("bin"));
}

// All four kinds of line ending give one "\n" at the end of the field. The key must stand at the
// start of the line with its capital P, so "programs=" and the indented line are skipped. Sections
// are not looked at: the first match counts even under [other], and "Programs=late" after it is
// ignored.
TEST_F(WinLaunch, LoadExtTakesTheFirstProgramsLineLowered) {
  struct Case {
    const char* winIni;
    const char* execString;
  } cases[] = {
      {"[windows]\nPrograms=com exe\n", "com exe\n"},
      {"[windows]\r\nPrograms=COM Exe PIF\r\n", "com exe pif\n"},
      {"[windows]\rPrograms=com bat\rload=\r", "com bat\n"},
      {"[windows]\n\rPrograms=exe\n\rload=\n\r", "exe\n"},
      {"programs=lower\n Programs=indented\n[other]\nPrograms=sh\nPrograms=late\n", "sh\n"},
      {"[windows]\nload=\n", ""},
  };
  for (const Case& c : cases) {
    WriteText(programDir / "windows" / "win.ini", c.winIni);
    // Emptied each round, so a result left from the case before cannot pass for a new one. The
    // case without a Programs line relies on this.
    bar->ExecString[0] = '\0';
    bar->LoadExt();
    EXPECT_STREQ(bar->ExecString, c.execString) << c.winIni;
  }
  // The file has to go for the next check, and also because mkfifo fails if the name is taken.
  std::filesystem::remove(programDir / "windows" / "win.ini");
  std::strcpy(bar->ExecString, "kept");
  bar->LoadExt();
  EXPECT_STREQ(bar->ExecString, "kept") << "without win.ini the extensions stay as they were";
  // A pipe in its place is not read: the start does not wait for a writer that never comes.
  ASSERT_EQ(::mkfifo((programDir / "windows" / "win.ini").c_str(), 0600), 0);
  bar->LoadExt();
  EXPECT_STREQ(bar->ExecString, "kept");
  std::filesystem::remove(programDir / "windows" / "win.ini");
}

TEST_F(WinLaunch, LongProgramsLineIsCutToTheField) {
  WriteText(programDir / "windows" / "win.ini", "Programs=" + std::string(400, 'x') + "\n");
  // 400 characters are offered to a field that holds at most 255 and the ending zero. The test
  // sets that upper bound only and leaves open where exactly the line is cut.
  bar->LoadExt();
  EXPECT_LE(std::strlen(bar->ExecString), 255u);
}

}  // namespace

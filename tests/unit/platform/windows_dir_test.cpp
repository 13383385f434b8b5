// The Windows directory installed beside the program: its win.ini, and the launchers that hand
// their arguments to the desktop programs doing their jobs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/dos_path.h"
#include "platform/win16.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWindows = PELLAGO_WINDOWS_STAGE;

// FindExecutable answers with a DOS path and the commands carry DOS paths, while the tests create
// and compare files by host path.
std::string Dos(const fs::path& host) {
  return platform::ToDosPath(host.string());
}

class WindowsDirectory : public SimTest {
 protected:
  // Set in the constructor, so it is in place before a test's body calls StartBar.
  WindowsDirectory() { sim.windowsDirectory = kWindows.string(); }
};

TEST_F(WindowsDirectory, WinIniTellsProgramsFromDocuments) {
  StartBar();
  for (const char* extension : {"com", "exe", "bat", "pif", "sh"}) {
    EXPECT_NE(std::strstr(bar->ExecString, extension), nullptr) << extension;
  }
  struct Case {
    const char* document;
    const char* program;
  } cases[] = {{"readme.txt", "notepad.exe"}, {"setup.ini", "notepad.exe"},
               {"letter.wri", "write.exe"},   {"report.odt", "write.exe"},
               {"paper.pdf", "write.exe"},    {"photo.jpg", "write.exe"}};
  for (const Case& c : cases) {
    WriteText(programDir / c.document, "x");
    // The names have a single dot, so what follows it is the extension: "readme.txt" is looked up
    // as "txt".
    EXPECT_EQ(std::strstr(bar->ExecString, std::strchr(c.document, '.') + 1), nullptr)
        << c.document << " counts as a document";
    char program[256];
    // As with WinExec, a result of 32 or less is an error code; `program` is worth comparing only
    // above that.
    EXPECT_GT(FindExecutable(Dos(programDir / c.document).c_str(), bar->strWinDir, program), 32);
    EXPECT_EQ(program, Dos(kWindows / c.program)) << c.document;
  }
}

TEST_F(WindowsDirectory, ProgramsNamedByTheBarAreTheLaunchers) {
  StartBar();
  struct Case {
    const char* command;
    const char* launcher;
  } cases[] = {{"write", "write.exe"},
               {"write.exe", "write.exe"},
               {"notepad", "notepad.exe"},
               {"winfile.exe", "winfile.exe"},
               {"taskman", "taskman.exe"}};
  for (const Case& c : cases) {
    // Emptied for each command, so that entry 0 below belongs to this one.
    sim.processes.clear();
    EXPECT_GT(WinExec(c.command, SW_SHOWNORMAL), 32) << c.command;
    ASSERT_EQ(sim.processes.size(), 1u);
    // The simulation records the host path, so no conversion to a DOS path is needed here.
    EXPECT_EQ(sim.processes[0].program, (kWindows / c.launcher).string())
        << c.command << " is found before anything of that name on PATH";
  }
}

// Each launcher started for real, with the probe standing in for the desktop program.
class Launchers : public WindowsDirectory {
 protected:
  Launchers() { sim.realProcesses = true; }

  // Installs the probe under the program's name, runs the command and returns the arguments the
  // probe recorded. The folder `bin` must exist beforehand. The record is awaited because the
  // launcher runs as a process of its own.
  ProbeRecord Run(const std::string& command, const char* program) {
    fs::create_symlink(PELLAGO_ARGV_PROBE, bin / program);
    EXPECT_GT(WinExec(command.c_str(), SW_SHOWNORMAL), 32) << command;
    EXPECT_TRUE(WaitForFile(out)) << command;
    ProbeRecord record = ReadProbeRecord(out);
    // Both are removed for the next call: an old record would end its wait too early, and an old
    // link would leave a second program to choose from.
    fs::remove(out);
    fs::remove(bin / program);
    return record;
  }

  // `bin` and `out` are declared before the environment entries because members are initialized in
  // this order and the entries use their values.
  fs::path bin = programDir / "bin";
  fs::path out = programDir / "probe.out";
  ScopedEnv probeOut{"PELLAGO_PROBE_OUT", out.string()};
  // PATH holds this folder alone, so programs installed on the machine running the tests cannot be
  // picked up through it.
  ScopedEnv path{"PATH", bin.string()};
  ScopedEnv display{"DISPLAY", ":99"};
};

TEST_F(Launchers, HandTheirArgumentsToTheFirstInstalledProgram) {
  fs::create_directories(bin);
  fs::path odt = programDir / "letter.odt";
  // The expected arguments leave out the program itself. A command is split at spaces and nothing
  // more: "$(touch x)" arrives as the two arguments "$(touch" and "x)", and the quotes around q
  // stay. DOS paths arrive as host paths.
  struct Case {
    std::string command;
    const char* program;
    std::vector<std::string> args;
  } cases[] = {
      {"notepad a;b * $(touch x) 'q'", "mousepad", {"a;b", "*", "$(touch", "x)", "'q'"}},
      {"notepad", "featherpad", {}},
      {"write " + Dos(odt), "libreoffice", {"--writer", odt.string()}},
      {"write " + Dos(odt), "abiword", {odt.string()}},
      {"write paper.PDF", "evince", {"paper.PDF"}},
      {"write photo.png", "eog", {"photo.png"}},
      {"write notes", "gedit", {"notes"}},  // no word processor: the text editor
      {"winfile.exe " + Dos(programDir), "pcmanfm", {programDir.string()}},
  };
  for (const Case& c : cases) {
    ProbeRecord record = Run(c.command, c.program);
    // Stops here on an empty record, since args[0] and begin() + 1 below need at least one entry.
    ASSERT_FALSE(record.args.empty()) << c.command;
    // Only the file name is compared, as the program may have been called by its full path.
    EXPECT_EQ(fs::path(record.args[0]).filename(), c.program) << c.command;
    EXPECT_EQ(std::vector<std::string>(record.args.begin() + 1, record.args.end()), c.args)
        << c.command;
  }
  EXPECT_FALSE(fs::exists("x")) << "no argument was run";
}

TEST_F(Launchers, SayWhatIsMissingWhenNoProgramIsInstalled) {
  fs::create_directories(bin);
  struct Case {
    const char* command;
    const char* message;
  } cases[] = {{"notepad", "Notepad: no text editor is installed."},
               {"write x.pdf", "Write: no program to show x.pdf is installed."},
               {"winfile.exe", "File Manager: no file manager is installed."}};
  for (const Case& c : cases) {
    // With xmessage the only program in `bin`, the launcher finds none for its job and shows its
    // message instead.
    ProbeRecord record = Run(c.command, "xmessage");
    // The five are the program, "-center", "-title", the title and the message, which the ranges
    // and the index below count on.
    ASSERT_EQ(record.args.size(), 5u) << c.command;
    EXPECT_EQ(std::vector<std::string>(record.args.begin() + 1, record.args.begin() + 4),
              (std::vector<std::string>{"-center", "-title", "Pellago"}));
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // lets more text follow.
    EXPECT_EQ(record.args[4].rfind(c.message, 0), 0u) << record.args[4];
  }
}

}  // namespace

// The platform's processes: WinExec starting real programs by argument vector, the program
// search, FindExecutable's associations and the print verb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"
#include "platform/win16.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Dos(const fs::path& host) {
  return platform::ToDosPath(host.string());
}

// True once no process pid exists any more, not even as a zombie, waiting at most 20 seconds.
bool ProcessIsGone(pid_t pid) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Signal 0 is not delivered and only asks whether the process exists. A zombie still exists, so
  // ESRCH comes only after its parent has collected it; any other error means that it is still
  // there.
  while (::kill(pid, 0) == 0 || errno != ESRCH) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Starts a real probe program, which records its arguments and surroundings in the file named by
// PELLAGO_PROBE_OUT. Members are set up in the order they are declared, so out has to stand before
// probeOut, which uses it.
class RealStarts : public SimTest {
 protected:
  RealStarts() { sim.realProcesses = true; }
  fs::path out = programDir / "probe.out";
  ScopedEnv probeOut{"PELLAGO_PROBE_OUT", out.string()};
  std::string probe = Dos(PELLAGO_ARGV_PROBE);
};

TEST_F(RealStarts, CommandLineReachesTheProgramAsPlainWords) {
  // The file that a shell would create if it ran any of the touch words or followed the > sign. It
  // must still be missing at the end.
  fs::path made = programDir / "made";
  fs::create_directories(programDir / "work");
  std::vector<std::string> words = {"one;touch",   made.string(),
                                    "$(touch",     made.string() + ")",
                                    "`touch",      made.string() + "`",
                                    "|",           ">",
                                    made.string(), "'q'",
                                    "&&",          "*",
                                    "$HOME"};
  std::string command = probe;
  // The words are joined without quotes, so none of them may hold a blank. The two blanks added
  // after the loop must still separate only once.
  for (const std::string& word : words) command += " " + word;
  command += "  " + Dos(programDir / "doc.txt") + " d:\\other";

  char before[512];
  ASSERT_NE(dos_getcwd(before, sizeof before), nullptr);
  dos_chdir(Dos(programDir / "work").c_str());
  UINT result = WinExec(command.c_str(), SW_SHOWNORMAL);
  // Goes back before the first check, because a failed ASSERT leaves the test at once and would
  // leave the process in the work folder.
  dos_chdir(before);

  EXPECT_GT(result, 32);
  ASSERT_TRUE(WaitForFile(out));
  ProbeRecord record = ReadProbeRecord(out);
  std::vector<std::string> expected = {PELLAGO_ARGV_PROBE};
  expected.insert(expected.end(), words.begin(), words.end());
  expected.push_back((programDir / "doc.txt").string());  // a DOS path becomes a host path
  expected.push_back("d:\\other");                        // an unmapped drive stays as typed
  EXPECT_EQ(record.args, expected);
  EXPECT_EQ(record.values["cwd"], (programDir / "work").string());
  EXPECT_FALSE(fs::exists(made)) << "no shell ran any part of the command line";

  // The process ID comes from the probe's own record, so it is the started program itself that has
  // to be gone.
  EXPECT_TRUE(ProcessIsGone(std::stoi(record.values["pid"])))
      << "the ended program was reaped, not left a zombie";
}

TEST_F(RealStarts, QuotedWordsReachTheProgramWholeWithoutTheirQuotes) {
  fs::path spaced = programDir / "my docs" / "a b.txt";
  // After C++ has read the escapes, the end of the line is it\"s 'q r'. The escaped quote becomes
  // part of its word, and the single quotes do not group, so q and r arrive as two words. The
  // quoted DOS path still becomes a host path, spaces and all.
  std::string command = probe + " -title \"My Term\" \"" + Dos(spaced) + "\" it\\\"s 'q r'";
  ASSERT_GT(WinExec(command.c_str(), SW_SHOWNORMAL), 32);
  ASSERT_TRUE(WaitForFile(out));
  EXPECT_EQ(ReadProbeRecord(out).args,
            (std::vector<std::string>{PELLAGO_ARGV_PROBE, "-title", "My Term", spaced.string(),
                                      "it\"s", "'q", "r'"}));
}

TEST_F(RealStarts, StartedProgramOutlivesTheStarterInASessionOfItsOwn) {
  fs::path go = programDir / "go";
  ScopedEnv after("PELLAGO_PROBE_AFTER", go.string());
  // A separate process does the starting, so that it can end while the program it started goes on.
  pid_t starter = ::fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    // A starter that ignores interrupts and blocks terminations must not hand either on.
    ::signal(SIGINT, SIG_IGN);
    // Ignored signals and the signal mask pass through both fork and exec, so a program would
    // inherit them unless WinExec puts them back. The probe's record tells both.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    // The child leaves by _exit, which runs no destructors. It holds a copy of the fixture, and
    // tearing that down would touch files the parent still uses.
    UINT result = WinExec(probe.c_str(), SW_SHOWNORMAL);
    ::_exit(result > 32 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(starter, &status, 0), starter);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Created only after the starter has been waited for, so the record that follows comes from a
  // program whose starter is gone.
  WriteText(go, "");
  ASSERT_TRUE(WaitForFile(out)) << "the program went on after its starter had ended";
  ProbeRecord record = ReadProbeRecord(out);
  EXPECT_EQ(record.values["own_session"], "1");
  EXPECT_EQ(record.values["sigint_default"], "1");
  EXPECT_EQ(record.values["mask_empty"], "1");
}

TEST_F(RealStarts, WhatCannotRunIsNotStarted) {
  WriteText(programDir / "plain.exe", "not a program\n");
  WriteProgram(programDir / "nohost.exe", "#!/no/such/interpreter\n");
  // Two literals, because a hex escape takes as many hex digits as follow, and the E of ELF would
  // be read as part of it.
  WriteProgram(programDir / "garbage.exe",
               "\x7f"
               "ELF garbage");
  struct Case {
    std::string command;
    bool attempted;  // found, so handed to the host, which refused it
    UINT answer;     // why, as WinExec tells it
  } cases[] = {
      {"", false, 2},
      {"   ", false, 2},
      {"no_such_program_anywhere one two", false, 2},
      {Dos(programDir / "missing.exe"), false, 2},
      {Dos(programDir / "plain.exe"), false, 11},
      {Dos(programDir), false, 11},
      {Dos(programDir / "nohost.exe"), true, 11},
      {Dos(programDir / "garbage.exe"), true, 11},
  };
  // The text file is not executable and the folder is no program, so both are refused before a
  // start is tried. The two files made by WriteProgram look runnable, and only the host's own
  // attempt shows that they are not.
  for (const Case& c : cases) {
    // The list of starts is emptied for each case, so its size tells whether this command was
    // handed to the host.
    sim.processes.clear();
    EXPECT_EQ(WinExec(c.command.c_str(), SW_SHOWNORMAL), c.answer) << c.command;
    EXPECT_EQ(sim.processes.size(), c.attempted ? 1u : 0u) << c.command;
  }
}

// Where WinExec finds a program named without a directory.
class ProgramSearch : public SimTest {
 protected:
  // The module path puts the bar into the folder bar, though no such file is made. Real processes
  // are not turned on here, so starts are only recorded and the little scripts need not run.
  ProgramSearch() {
    sim.moduleFileName = (programDir / "bar" / "pellago").string();
    for (const char* dir : {"cwd", "windows", "bar", "path"}) fs::create_directories(dir_(dir));
    ::getcwd(before, sizeof before);
    ::chdir(dir_("cwd").c_str());
  }
  // The current directory is shared by the process and must not stay in this test's folder.
  ~ProgramSearch() override { ::chdir(before); }
  fs::path dir_(const char* name) const { return programDir / name; }

  // Gives the recorded program relative to programDir, or an empty string when nothing was found
  // to start.
  std::string Found(const char* name) {
    sim.processes.clear();
    WinExec(name, SW_SHOWNORMAL);
    if (sim.processes.empty()) return "";
    return fs::relative(sim.processes[0].program, programDir).string();
  }

  char before[4096];
  ScopedEnv path{"PATH", (programDir / "path").string()};
};

TEST_F(ProgramSearch, LooksInEachDirectoryWithEachExtensionThenAlongPath) {
  // The folders are tried in the order current, windows, the module's own, then PATH. Every
  // extension is tried in one folder before the next folder, so cwd/tool.bat beats windows/tool.
  // Within a folder the bare name comes before .exe, and .com before .bat.
  struct Case {
    std::vector<const char*> programs;
    const char* name;
    const char* found;
  } cases[] = {
      {{"cwd/tool.exe", "windows/tool.exe", "bar/tool.exe", "path/tool"}, "tool", "cwd/tool.exe"},
      {{"windows/tool.exe", "bar/tool.exe", "path/tool"}, "tool", "windows/tool.exe"},
      {{"bar/tool.exe", "path/tool"}, "tool", "bar/tool.exe"},
      {{"path/tool"}, "tool", "path/tool"},
      {{"windows/write.exe", "path/write"}, "write", "windows/write.exe"},
      {{"windows/tool", "windows/tool.exe"}, "tool", "windows/tool"},
      {{"windows/tool.bat", "windows/tool.com"}, "tool", "windows/tool.com"},
      {{"cwd/tool.bat", "windows/tool"}, "tool", "cwd/tool.bat"},
      {{"path/tool.exe"}, "tool", ""},  // PATH is searched with the bare name only
      {{"windows/notepad.exe"}, "notepad.exe", "windows/notepad.exe"},
  };
  for (const Case& c : cases) {
    for (const char* dir : {"cwd", "windows", "bar", "path"}) {
      for (const fs::directory_entry& entry : fs::directory_iterator(dir_(dir))) {
        fs::remove_all(entry.path());  // the folders stay: cwd is the current directory
      }
    }
    for (const char* program : c.programs) WriteProgram(programDir / program, "#!/bin/sh\n");
    EXPECT_EQ(Found(c.name), c.found) << c.name << " with " << c.programs.front();
  }
}

TEST_F(ProgramSearch, OnlyRunnableFilesCountAndPathsAreNotSearched) {
  // Both come earlier in the search than the file in bar, but one is not executable and the other
  // is a folder. The search has to pass over them and go on.
  WriteText(dir_("cwd") / "tool.exe", "not runnable\n");
  fs::create_directories(dir_("windows") / "tool.com");
  WriteProgram(dir_("bar") / "tool.bat", "#!/bin/sh\n");
  EXPECT_EQ(Found("tool"), "bar/tool.bat");

  WriteProgram(dir_("bar") / "sub" / "tool.exe", "#!/bin/sh\n");
  // A name with a folder still gets the extensions: sub\tool finds sub/tool.exe.
  EXPECT_EQ(Found((Dos(dir_("bar") / "sub") + "\\tool").c_str()), "bar/sub/tool.exe");
  EXPECT_EQ(Found((Dos(dir_("windows")) + "\\tool.bat").c_str()), "")
      << "a program named with its directory is looked for there only";
}

// FindExecutable: win.ini's [Extensions], then the desktop's MIME default.
class Associations : public SimTest {
 protected:
  Associations() {
    sim.realProcesses = true;
    WriteText(programDir / "windows" / "win.ini",
              "[Extensions]\r\ntxt=notepad.exe ^.txt\r\nlog=missing.exe ^.log\r\n");
    WriteProgram(programDir / "windows" / "notepad.exe", "#!/bin/sh\n");
    // Stands in for the desktop's own command. It logs its arguments one to a line, says that any
    // file is text/x-test, and names a default program for that type only.
    WriteProgram(bin / "xdg-mime",
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" >> \"$PELLAGO_TEST_LOG\"\n"
                 "case \"$2\" in\n"
                 "  filetype) echo 'text/x-test' ;;\n"
                 "  default) [ \"$3\" = text/x-test ] && echo 'vendor-viewer.desktop' ;;\n"
                 "esac\n"
                 "exit 0\n");
    // In the ID of a desktop file a dash can stand for a folder, so vendor-viewer.desktop has to
    // be found as vendor/viewer.desktop.
    WriteText(programDir / "data" / "applications" / "vendor" / "viewer.desktop",
              "[Desktop Entry]\nName=Viewer\nExec=env A=1 \"viewer\" --open %f\n");
    WriteProgram(bin / "viewer", "#!/bin/sh\n");
  }

  HINSTANCE Find(const fs::path& document, std::string& program) {
    // Filled beforehand, so that an empty result shows that FindExecutable itself cleared it.
    char result[256] = "unchanged";
    HINSTANCE answer = FindExecutable(Dos(document).c_str(), "", result);
    program = result;
    return answer;
  }

  fs::path bin = programDir / "bin";
  fs::path log = programDir / "xdg.log";
  // Only this folder is on PATH, which keeps the machine's own xdg-mime and viewers out of the
  // test.
  ScopedEnv path{"PATH", bin.string()};
  ScopedEnv testLog{"PELLAGO_TEST_LOG", log.string()};
  ScopedEnv dataHome{"XDG_DATA_HOME", (programDir / "data").string()};
  // A folder that does not exist, so that desktop files installed on the machine are not found.
  ScopedEnv dataDirs{"XDG_DATA_DIRS", (programDir / "none").string()};
};

TEST_F(Associations, WinIniComesFirstThenTheDesktopDefault) {
  // The extension is in capitals while win.ini has txt, so the match must ignore case.
  fs::path text = programDir / "docs" / "readme.TXT";
  fs::path odd = programDir / "docs" / "odd;$(touch x)'q.log";
  WriteText(text, "x");
  WriteText(odd, "x");
  std::string program;

  EXPECT_GT(Find(text, program), 32);
  EXPECT_EQ(program, Dos(programDir / "windows" / "notepad.exe"));
  EXPECT_FALSE(fs::exists(log)) << "win.ini knew the program; the desktop was not asked";

  // win.ini names a program that is not there, so the desktop's default counts.
  EXPECT_GT(Find(odd, program), 32);
  EXPECT_EQ(program, Dos(bin / "viewer"));
  // The path takes one line of the log, so the name with its quote, semicolon and parentheses went
  // over as a single argument. The second query uses the type that the first one answered.
  EXPECT_EQ(ReadText(log), "query\nfiletype\n" + odd.string() + "\nquery\ndefault\ntext/x-test\n");
}

TEST_F(Associations, NoProgramOrNoFile) {
  // Replaces the fixture's command with one that prints nothing and fails, so the desktop offers
  // no program.
  WriteProgram(bin / "xdg-mime", "#!/bin/sh\nexit 4\n");
  WriteText(programDir / "docs" / "a.zzz", "x");
  std::string program;
  EXPECT_EQ(Find(programDir / "docs" / "a.zzz", program), 31);
  EXPECT_EQ(program, "");
  // win.ini knows a program for txt, but a missing file is reported as such before that counts.
  EXPECT_EQ(Find(programDir / "docs" / "missing.txt", program), 2);
  EXPECT_EQ(program, "");
}

TEST_F(Associations, SimulatedDesktopRecordsTheQueriesWithoutRunningThem) {
  // Turns off what the constructor turned on. The recorded command gives no type, so the second
  // query, for the default program, is never made.
  sim.realProcesses = false;
  fs::path document = programDir / "docs" / "a.zzz";
  WriteText(document, "x");
  std::string program;
  EXPECT_EQ(Find(document, program), 31);
  EXPECT_FALSE(fs::exists(log)) << "xdg-mime did not run";
  EXPECT_EQ(sim.commands, (std::vector<std::vector<std::string>>{
                              {"xdg-mime", "query", "filetype", document.string()}}));
}

TEST_F(Associations, ProgramInAFolderWithASpaceIsGivenByItsPath) {
  fs::path spaced = programDir / "my bin";
  WriteProgram(spaced / "viewer", "#!/bin/sh\n");
  fs::remove(bin / "viewer");
  // bin stays on PATH because the xdg-mime script lives there; its viewer is removed above, so
  // only the one in the folder with the space is left.
  ScopedEnv spacedPath("PATH", bin.string() + ":" + spaced.string());
  WriteText(programDir / "a.zzz", "x");
  std::string program;
  EXPECT_GT(Find(programDir / "a.zzz", program), 32);
  EXPECT_EQ(program, Dos(spaced / "viewer")) << "WinLaunch quotes it in the command line";
}

// The "print" verb hands the file to lp (or lpr); a job the command refuses is told in one box
// once the jobs have run, naming the files and giving the command's message.
class Printing : public SimTest {
 protected:
  Printing() { sim.realProcesses = true; }
  // Makes a script that logs its own path and its arguments, writes the message to its error
  // output and ends with the given status. The path shows which of lp and lpr was run.
  void WritePrinter(const char* name, int status, const char* message = "") {
    WriteProgram(bin / name,
                 std::string("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> \"$PELLAGO_TEST_LOG\"\n") +
                     "echo '" + message + "' >&2\nexit " + std::to_string(status) + "\n");
  }
  HINSTANCE Print(const char* verb, const fs::path& file) {
    return ShellExecute(0, verb, Dos(file).c_str(), "", "", SW_SHOWNORMAL);
  }
  // Removes the log after reading it, so each call returns only what was printed since the last
  // one.
  std::string Logged() {
    std::string text = fs::exists(log) ? ReadText(log) : "";
    fs::remove(log);
    return text;
  }
  fs::path bin = programDir / "bin";
  fs::path log = programDir / "print.log";
  fs::path document = programDir / "my report;$(touch x) | q.txt";
  ScopedEnv path{"PATH", bin.string()};
  ScopedEnv testLog{"PELLAGO_TEST_LOG", log.string()};
};

TEST_F(Printing, TheCommandTakesTheFileAsOneArgumentAndARefusalIsToldWithItsMessage) {
  WriteText(document, "x");
  fs::create_directories(bin);
  // bin exists but is empty, and PATH names nothing else, so neither lp nor lpr can be found.
  EXPECT_EQ(Print("print", document), SE_ERR_NOASSOC) << "no print system at all";

  // With lpr alone it does the printing. Once lp is there as well, the log below shows that lp is
  // preferred.
  WritePrinter("lpr", 0);
  EXPECT_GT(Print("print", document), 32);
  EXPECT_EQ(Logged(), (bin / "lpr").string() + "\n" + document.string() + "\n");
  EXPECT_TRUE(sim.boxes.empty());

  WritePrinter("lp", 1, "lp: Error - no default destination available.");
  // The verb is matched without regard to case. The answer tells only that the job was handed
  // over, so it is above 32 even though lp refuses.
  EXPECT_GT(Print("PRINT", document), 32) << "handed over: the refusal is told by the box";
  EXPECT_EQ(Logged(), (bin / "lp").string() + "\n" + document.string() + "\n");
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_EQ(sim.boxes[0].text, "Can't print file - the print system refused it:\n\n" +
                                   document.string() +
                                   "\n\nlp: Error - no default destination available.");
  EXPECT_EQ(sim.boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));

  EXPECT_LE(Print("open", document), 32) << "no other verb is known";
  fs::remove(document);
  // A missing file is answered with 2 although a print command is there to take it.
  EXPECT_EQ(Print("print", document), 2);
}

TEST_F(Printing, ASilentRefusalGivesTheStatus) {
  WriteText(document, "x");
  // With no message the script writes just an empty line, so the box has no reason to show and
  // gives the status instead.
  WritePrinter("lp", 3);
  EXPECT_GT(Print("print", document), 32);
  ASSERT_EQ(sim.boxes.size(), 1u);
  EXPECT_NE(sim.boxes[0].text.find("The print command ended with status 3."), std::string::npos)
      << sim.boxes[0].text;
}

// A command started beside the program: both its output streams are kept, and one that runs
// past its time is killed and reported without a status.
TEST(StartedCommands, OutputOfBothStreamsAndAKillAfterTheTime) {
  platform::RunningCommand command;
  // The shell writes one line to each stream, and both must turn up in the one output, in the
  // order written.
  ASSERT_TRUE(
      platform::StartCommandOnHost({"sh", "-c", "echo out; echo err >&2; exit 4"}, command));
  platform::HostCommandResult done = platform::WaitForCommand(command, 20000);
  EXPECT_EQ(done.exitStatus, 4);
  EXPECT_EQ(done.output, "out\nerr\n");
  EXPECT_EQ(command.endFd, -1) << "its descriptors are closed";

  ASSERT_TRUE(platform::StartCommandOnHost({"sleep", "30"}, command));
  // Copied before the wait, because WaitForCommand changes the command it is given.
  long pid = command.pid;
  // The limit is in milliseconds: 50 against a sleep of 30 seconds. The command counts as started,
  // and the status -1 tells a killed command from one that ended by itself.
  platform::HostCommandResult stopped = platform::WaitForCommand(command, 50);
  EXPECT_TRUE(stopped.started);
  EXPECT_EQ(stopped.exitStatus, -1);
  // Signal 0 would still find a zombie, so a failure here means that the process was collected and
  // not just killed.
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "killed and collected";

  // A program that cannot be run is told by the return value at once, so there is nothing to wait
  // for.
  EXPECT_FALSE(platform::StartCommandOnHost({"/nonexistent/pellago-print"}, command));
}

}  // namespace

// The desktop's default application for a document, from the XDG files of a desktop made for
// this test: FindExecutable hands it on when win.ini names no program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/host/dos_path.h"
#include "platform/win16.h"
#include "tests/unit/support/host_files.h"
#include "tests/unit/support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

// GIO reads the XDG directories once per process, so they are made, and named in the
// environment, before any test runs; the shared MIME database of the system tells file types.
struct XdgDesktop {
  XdgDesktop() {
    fs::path base = fs::temp_directory_path() / ("pellago-xdg-" + std::to_string(getpid()));
    root = base;
    WriteText(base / "data" / "applications" / "vendor-viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\n"
              "Exec=env A=1 \"viewer\" --open %f\nMimeType=text/plain;\n");
    WriteText(base / "config" / "mimeapps.list",
              "[Default Applications]\ntext/plain=vendor-viewer.desktop\n");
    setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", "/usr/share", 1);
  }
  ~XdgDesktop() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
};
const XdgDesktop xdgDesktop;

class DefaultApplication : public SimTest {
 protected:
  DefaultApplication() { sim.realProcesses = true; }

  HINSTANCE Find(const fs::path& document, std::string& program) {
    char result[256] = "unchanged";
    HINSTANCE answer = FindExecutable(platform::ToDosPath(document.string()).c_str(), "", result);
    program = result;
    return answer;
  }

  fs::path bin = programDir / "bin";
  // GIO takes an application only when the program of its Exec (here env) is installed.
  ScopedEnv path{"PATH", bin.string() + ":/usr/bin"};
};

TEST_F(DefaultApplication, TheDesktopsDefaultProgramIsFound) {
  WriteProgram(bin / "viewer", "#!/bin/sh\n");
  fs::path text = programDir / "docs" / "odd;$(touch x)'q.txt";
  WriteText(text, "some text\n");
  std::string program;
  EXPECT_GT(Find(text, program), 32);
  EXPECT_EQ(program, platform::ToDosPath((bin / "viewer").string()))
      << "the program of Exec, past env and its settings";

  // The default program not installed, or a file of a type nobody opens.
  fs::remove(bin / "viewer");
  EXPECT_EQ(Find(text, program), 31);
  WriteProgram(bin / "viewer", "#!/bin/sh\n");
  fs::path binary = programDir / "docs" / "blob.zzz";
  WriteText(binary, std::string("\x7f\x01\x02\x03\x00\xff", 6));
  EXPECT_EQ(Find(binary, program), 31);
  EXPECT_EQ(program, "");
  EXPECT_FALSE(fs::exists("x"));
}

TEST_F(DefaultApplication, AProgramInAFolderWithASpaceIsGivenByItsPath) {
  fs::path spaced = programDir / "my bin";
  WriteProgram(spaced / "viewer", "#!/bin/sh\n");
  ScopedEnv spacedPath("PATH", bin.string() + ":" + spaced.string() + ":/usr/bin");
  WriteText(programDir / "a.txt", "x\n");
  std::string program;
  EXPECT_GT(Find(programDir / "a.txt", program), 32);
  EXPECT_EQ(program, platform::ToDosPath((spaced / "viewer").string()))
      << "WinLaunch quotes it in the command line";
}

}  // namespace

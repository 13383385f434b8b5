// The DOS path view: host paths in, DOS paths out, case-insensitive lookup, the current drive
// and directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"
#include "tests/unit/support/host_files.h"

namespace {

namespace fs = std::filesystem;
using platform::ToDosPath;
using platform::ToHostPath;

TEST(DosPath, HostPathsComeInAsDosPaths) {
  struct Case {
    const char* host;
    const char* dos;
  } cases[] = {
      {"/home/ann/x", "c:\\home\\ann\\x"}, {"/", "c:\\"}, {"/home/", "c:\\home\\"},
      {"bin/tool", "bin\\tool"},           {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDosPath(c.host), c.dos) << c.host;
}

TEST(DosPath, PathsTypedInEitherFormComeOutInTheDosForm) {
  // HOME is fixed so that the expected expansions of ~ do not depend on who runs the test.
  ScopedEnv home("HOME", "/home/ann");
  const struct {
    const char* typed;
    const char* path;     // as a plain path
    const char* command;  // as a command line
  } kCases[] = {
      {"/usr/bin/xeyes", "c:\\usr\\bin\\xeyes", "c:\\usr\\bin\\xeyes"},
      {"~/sounds/bell.wav", "c:\\home\\ann\\sounds\\bell.wav", "c:\\home\\ann\\sounds\\bell.wav"},
      {"~", "c:\\home\\ann", "c:\\home\\ann"},
      {"c:\\windows\\notepad.exe", "c:\\windows\\notepad.exe", "c:\\windows\\notepad.exe"},
      {"notepad", "notepad", "notepad"},
      {"~bob/x", "~bob/x", "~bob/x"},
      {"", "", ""},
      {"/usr/bin/xterm -e /bin/top", "c:\\usr\\bin\\xterm -e \\bin\\top",
       "c:\\usr\\bin\\xterm -e /bin/top"},
      {"\"/opt/my apps/tool\" ~/a", "\"/opt/my apps/tool\" ~/a", "\"c:\\opt\\my apps\\tool\" ~/a"},
  };
  // The two readings part where the text holds a space or quotes. As a path, /usr/bin/xterm -e
  // /bin/top is one name and each slash turns; as a command only the program word changes, and -e
  // /bin/top stays as typed. A leading quote keeps the path reading from seeing an absolute path,
  // but the command reading converts the word inside the quotes.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(platform::DosPathFromTyped(c.typed), c.path);
    EXPECT_EQ(platform::DosCommandFromTyped(c.typed), c.command);
  }
  // With no HOME there is nothing to put in place of ~, so the text comes back as typed.
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_EQ(platform::DosPathFromTyped("~/x"), "~/x");
}

// The folder does not exist, so no lookup can change the case and only the rewriting shows.
// Doubled backslashes become one and a trailing one stays. c:name is relative to the current
// directory, but c: alone is the root. A drive other than C gives an empty string, the same answer
// as empty input.
TEST(DosPath, NamesThatDoNotExistKeepTheirForm) {
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"c:\\no-such-dir-pellago\\Sub\\File.TXT", "/no-such-dir-pellago/Sub/File.TXT"},
      {"C:\\no-such-dir-pellago", "/no-such-dir-pellago"},
      {"c:/no-such-dir-pellago/x", "/no-such-dir-pellago/x"},
      {"c:\\\\no-such-dir-pellago\\\\x\\", "/no-such-dir-pellago/x/"},
      {"\\no-such-dir-pellago", "/no-such-dir-pellago"},
      {"c:no-such-dir-pellago\\x", "no-such-dir-pellago/x"},
      {"no-such-dir-pellago\\x", "no-such-dir-pellago/x"},
      {"c:", "/"},
      {"c:\\", "/"},
      {"d:\\tools", ""},
      {"a:", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.dos), c.host) << c.dos;
}

class DosTree : public testing::Test {
 protected:
  DosTree() : saved(fs::current_path()) {
    char pattern[] = "/tmp/pellago-dos-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    root = mkdtemp(pattern);
    fs::create_directories(root / "Apps" / "Editor");
    std::ofstream(root / "Apps" / "Editor" / "Edit.EXE") << "x";
    std::ofstream(root / "Apps" / "readme") << "x";
    // Two names that differ only in case, which the lookup test needs to see which one wins.
    std::ofstream(root / "Apps" / "README") << "x";
  }
  ~DosTree() override {
    // The current directory belongs to the whole process, so it goes back before the tree is
    // removed; later tests would otherwise start in a deleted folder.
    fs::current_path(saved);
    fs::remove_all(root);
  }
  std::string Dos(const std::string& below) const {
    return ToDosPath(root.string()) + "\\" + below;
  }

  fs::path saved;
  fs::path root;
};

TEST_F(DosTree, LookupIgnoresCaseComponentByComponent) {
  EXPECT_EQ(ToHostPath(Dos("apps\\editor\\edit.exe")), (root / "Apps/Editor/Edit.EXE").string());
  EXPECT_EQ(ToHostPath(Dos("APPS\\EDITOR")), (root / "Apps/Editor").string());
  // The exact name wins; among names in other cases the first in byte order does.
  EXPECT_EQ(ToHostPath(Dos("apps\\readme")), (root / "Apps/readme").string());
  // Neither file is spelled ReadMe, so byte order decides: R is 0x52 and r is 0x72, which puts
  // README first.
  EXPECT_EQ(ToHostPath(Dos("apps\\ReadMe")), (root / "Apps/README").string());
  // A file about to be created keeps its name; the directories above it are still found.
  EXPECT_EQ(ToHostPath(Dos("apps\\editor\\new.ini")), (root / "Apps/Editor/new.ini").string());
  // Once a component is not found, it and what follows keep the typed form, though an Edit.EXE
  // stands elsewhere in the tree.
  EXPECT_EQ(ToHostPath(Dos("apps\\missing\\edit.exe")), (root / "Apps/missing/edit.exe").string());
}

TEST_F(DosTree, CurrentDirectoryThroughTheView) {
  ASSERT_EQ(dos_chdir(Dos("apps").c_str()), 0);
  EXPECT_EQ(fs::current_path(), root / "Apps");
  char cwd[256];
  // Success returns the caller's own buffer, failure a null pointer.
  ASSERT_EQ(dos_getcwd(cwd, sizeof cwd), cwd);
  EXPECT_EQ(std::string(cwd), ToDosPath((root / "Apps").string()));

  // Relative and drive-relative paths start from the current directory.
  ASSERT_EQ(dos_chdir("EDITOR"), 0);
  EXPECT_EQ(fs::current_path(), root / "Apps/Editor");
  // A drive without a backslash keeps the path relative: from Apps/Editor, c:.. leads to Apps.
  ASSERT_EQ(dos_chdir("c:.."), 0);
  EXPECT_EQ(fs::current_path(), root / "Apps");

  // A missing folder, an unmapped drive and an empty name are refused, and the directory checked
  // below must still be Apps.
  EXPECT_EQ(dos_chdir("apps-missing"), -1);
  EXPECT_EQ(dos_chdir("d:\\"), -1);
  EXPECT_EQ(dos_chdir(""), -1);
  EXPECT_EQ(fs::current_path(), root / "Apps");

  // Four bytes cannot hold the path, and the call must fail instead of giving a shortened one.
  char tiny[4];
  EXPECT_EQ(dos_getcwd(tiny, sizeof tiny), nullptr);

  ASSERT_EQ(dos_chdir("c:"), 0);
  EXPECT_EQ(fs::current_path(), fs::path("/"));
}

// Drives are counted from 1 for A, so C is 3. A refused change leaves the current drive as it was.
TEST(DosDrive, OnlyDriveCExists) {
  EXPECT_EQ(dos_getdrive(), 3);
  EXPECT_EQ(dos_chdrive(3), 0);
  EXPECT_EQ(dos_chdrive(4), -1);
  EXPECT_EQ(dos_chdrive(1), -1);
  EXPECT_EQ(dos_getdrive(), 3);
}

}  // namespace

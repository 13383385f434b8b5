// The path and string helpers: file and directory parts of a command line, the current drive
// and directory, case changes and fixed-width texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/path.h"
#include "model/str.h"
#include "platform/host/dos_dir.h"
#include "platform/host/dos_path.h"

namespace {

struct PathCase {
  const char* path;
  const char* filename;  // null: getfilename finds none
  const char* dirname;
};

// The two parts come from different ends of the command line: the file name is what follows the
// last backslash of the whole text, the directory is the first word, or the quoted text, cut at
// its own last backslash. So a program in c:\win given a document in c:\doc yields a.wri and
// c:\win. A backslash at the very start counts as none, and an unclosed quote runs to the end.
const PathCase kPathCases[] = {
    {"c:\\windows\\notepad.exe", "notepad.exe", "c:\\windows"},
    {"notepad.exe", nullptr, ""},
    {"\\notepad.exe", nullptr, ""},
    {"c:\\notepad.exe", "notepad.exe", "c:"},
    {"c:\\win\\write.exe c:\\doc\\a.wri", "a.wri", "c:\\win"},
    {"notepad", nullptr, ""},
    {"", nullptr, ""},
    {"c:\\tools\\", "", "c:\\tools"},
    {"write c:\\doc\\a.wri", "a.wri", ""},
    {"\"c:\\my apps\\tool\" c:\\doc\\a.wri", "a.wri", "c:\\my apps"},
    {"\"c:\\my apps\\tool", "tool", "c:\\my apps"},
};

TEST(PathHelpers, FileAndDirectoryParts) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.path);
    // Filled beforehand so that a null result can also be shown to leave the buffer alone.
    char filename[64] = "untouched";
    char* result = getfilename(c.path, filename);
    if (c.filename) {
      EXPECT_EQ(result, filename);
      EXPECT_STREQ(filename, c.filename);
    } else {
      EXPECT_EQ(result, nullptr);
      EXPECT_STREQ(filename, "untouched");
    }
    char dirname[64];
    EXPECT_EQ(getdirname(c.path, dirname), dirname);
    EXPECT_STREQ(dirname, c.dirname);
  }
}

// Unlike getdirname, getfiledir takes the whole text as one path, so spaces do not end it.
TEST(PathHelpers, FileDirectoryIsCutAtTheLastBackslashOnly) {
  const struct {
    const char* path;
    const char* dir;
  } kCases[] = {
      {"c:\\home\\ann\\my apps\\pellago", "c:\\home\\ann\\my apps"},
      {"c:\\a b\\c d\\e f", "c:\\a b\\c d"},
      {"c:\\pellago", "c:"},
      {"pellago", ""},
      {"\\pellago", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    char dir[64];
    EXPECT_EQ(getfiledir(c.path, dir), dir);
    EXPECT_STREQ(dir, c.dir);
  }
}

TEST(PathHelpers, DirectoryPartInPlaceAndOfLongPaths) {
  char path[] = "c:\\windows\\notepad.exe";
  EXPECT_STREQ(getdirname(path, path), "c:\\windows");

  // The caller gives room for the whole path: nothing is written past its terminator.
  std::string longPath = "c:\\" + std::string(300, 'd') + "\\tool.exe";
  // The path is 312 characters, so its terminator may fall at index 312 at most, and the eight #
  // after it must survive.
  std::string room(longPath.size() + 1 + 8, '#');
  getdirname(longPath.c_str(), room.data());
  EXPECT_EQ(std::string(room.c_str()), longPath.substr(0, longPath.rfind('\\')));
  EXPECT_EQ(room.substr(longPath.size() + 1), std::string(8, '#'));
}

TEST(StrHelpers, LoweringTouchesOnlyAsciiLetters) {
  char path[] = "C:\\WINDOWS\\Notepad.EXE";
  EXPECT_EQ(strtolower(path), path);
  EXPECT_STREQ(path, "c:\\windows\\notepad.exe");

  // In ASCII @ and [ stand just outside A to Z, ` and { just outside a to z; the two high bytes
  // are letters in code page 1252 but have to stay as they are.
  char high[] = "\xC4\xE4Z@[`{";
  EXPECT_STREQ(strtolower(high), "\xC4\xE4z@[`{");
}

TEST(StrHelpers, CopytextCutsAndTerminates) {
  // Holds no zero beforehand, so the one after abc must come from copytext: three characters and
  // the terminator fill all four places.
  char field[4] = {'#', '#', '#', '#'};
  EXPECT_STREQ(copytext(field, "abcdef"), "abc");
  EXPECT_STREQ(copytext(field, nullptr), "");
}

class CurrentDirectory : public testing::Test {
 protected:
  CurrentDirectory() : saved(std::filesystem::current_path()) {
    char pattern[] = "/tmp/pellago-cwd-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "Tools" / "Bin");
  }
  ~CurrentDirectory() override {
    // Leaves the temporary directory before it is removed; the current directory belongs to the
    // whole process, and later tests would otherwise run in one that no longer exists.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(root);
  }
  std::string Dos(const std::filesystem::path& host) const {
    return platform::ToDosPath(host.string());
  }

  std::filesystem::path saved;
  std::filesystem::path root;
};

TEST_F(CurrentDirectory, ChdrivedirMakesDriveAndDirectoryCurrent) {
  // The name is asked for in lower case and still reaches Tools: the lookup ignores case.
  chdrivedir(Dos(root / "tools").c_str());
  EXPECT_EQ(std::filesystem::current_path(), root / "Tools");
  // Drives count from A as 1, so 3 is C.
  EXPECT_EQ(dos_getdrive(), 3);

  chdrivedir("C");  // fewer than two characters: nothing happens
  EXPECT_EQ(std::filesystem::current_path(), root / "Tools");

  // Another drive does not exist: both steps fail and are ignored.
  chdrivedir("D:\\TOOLS");
  EXPECT_EQ(std::filesystem::current_path(), root / "Tools");
  EXPECT_EQ(dos_getdrive(), 3);
}

}  // namespace

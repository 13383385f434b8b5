// DOS text files: lines read whole with either line end, CR LF written, and a file replaced
// whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/dos_path.h"
#include "platform/host/dos_text_file.h"
#include "platform/host/text_file_host_calls.h"
#include "tests/unit/support/failing_disk.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and keeps a copy of the table of host calls. Tests swap entries
// of that table to make a write, sync or rename fail; it is shared by the process, so the
// destructor puts the copy back. Put and Get handle raw bytes under host names, while the reader
// and writer under test get DOS paths, so line ends are checked exactly as they lie on disk.
class TextFiles : public testing::Test {
 protected:
  TextFiles() : calls(platform::textFileHostCalls()) {
    char pattern[] = "/tmp/pellago-text-XXXXXX";
    root = mkdtemp(pattern);
  }
  ~TextFiles() override {
    platform::textFileHostCalls() = calls;
    fs::remove_all(root);
  }
  std::string Dos(const std::string& name) const {
    return platform::ToDosPath((root / name).string());
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> ReadAll(const std::string& name) const {
    DosTextReader reader(Dos(name).c_str());
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
  }
  // Names in the folder, so a test sees that no new file was left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  platform::TextFileHostCalls calls;
  fs::path root;
};

using Lines = std::vector<std::string>;

// Whatever ends a line in the file, the caller gets one \n, and only a last line without an end
// comes back without it. CR LF and LF CR count as one end each. In the case of empty lines, the
// bytes after a\r\n split as \r\n, \n, \n\r and \r, which makes four empty lines before b.
TEST_F(TextFiles, ReaderTakesEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    // A string with its own length and not a pointer, because one case holds a nul byte: its four
    // bytes would otherwise stop after the a.
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"crlf", "a\r\nb\r\n", {"a\n", "b\n"}},
      {"lf", "a\nb\n", {"a\n", "b\n"}},
      {"mixed and unended", "a\r\n\nlast", {"a\n", "\n", "last"}},
      {"cr", "a\rb\r", {"a\n", "b\n"}},
      {"lf cr", "a\n\rb\n\r", {"a\n", "b\n"}},
      {"empty lines of each kind", "a\r\n\r\n\n\n\r\rb", {"a\n", "\n", "\n", "\n", "\n", "b"}},
      {"empty", "", {}},
      {"nul bytes", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("t.txt", c.bytes);
    EXPECT_EQ(ReadAll("t.txt"), c.lines);
  }
}

TEST_F(TextFiles, ReaderTakesLongLinesWholeAndPairsLineEndsAcrossItsReads) {
  // Longer than one 64 KiB read, so each line has to be put together from several. The second copy
  // has no line end and must still come back.
  std::string longLine(100000, 'x');
  Put("long.txt", longLine + "\r\n" + longLine);
  EXPECT_EQ(ReadAll("long.txt"), (Lines{longLine + "\n", longLine}));
  // The reader takes 64 KiB at a time: a CR LF split between two reads is one line end.
  std::string first(65535, 'a');
  // The 65535 letters and the CR fill the first 65536 bytes exactly, and the LF opens the next
  // read. A reader that forgot the CR would return an extra empty line before b.
  Put("split.txt", first + "\r\nb\n");
  EXPECT_EQ(ReadAll("split.txt"), (Lines{first + "\n", "b\n"}));
}

TEST_F(TextFiles, ReaderStopsAtItsLimit) {
  Put("big.ini", "one\ntwo\nthree\n");
  // The limit counts bytes of the file: one\n takes four of the six, and the two left give tw,
  // returned like a last line without an end.
  DosTextReader reader(Dos("big.ini").c_str(), 6);
  std::string line;
  Lines lines;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (Lines{"one\n", "tw"}));
}

TEST_F(TextFiles, ReaderFindsTheFileInAnyCaseAndOpensOnlyRegularFiles) {
  Put("Win.INI", "Programs=exe\n");
  EXPECT_EQ(ReadAll("win.ini"), Lines{"Programs=exe\n"});

  EXPECT_FALSE(DosTextReader(Dos("missing.ini").c_str()).IsOpen());
  fs::create_directory(root / "folder.ini");
  EXPECT_FALSE(DosTextReader(Dos("folder.ini").c_str()).IsOpen());
  // A plain open of a pipe waits for someone to write to it, so a reader that opened it that way
  // would hang here instead of failing.
  ASSERT_EQ(mkfifo((root / "pipe.ini").c_str(), 0600), 0);
  EXPECT_FALSE(DosTextReader(Dos("pipe.ini").c_str()).IsOpen());
  EXPECT_FALSE(DosTextReader("d:\\win.ini").IsOpen());
}

TEST_F(TextFiles, WriterWritesCrLfAndReplacesTheOldFile) {
  Put("a.ini", "old\r\n");
  // A mode that a newly made file would hardly have by itself, so the check after the commit shows
  // that it was taken over from the old file.
  ASSERT_EQ(chmod((root / "a.ini").c_str(), 0640), 0);
  // The name differs in case from the file on disk. The writer has to find a.ini and replace it,
  // not make a second file beside it.
  DosTextWriter writer(Dos("A.INI").c_str());
  ASSERT_TRUE(writer.IsOpen());
  writer.Write("[Settings]\nX=");
  // The long argument shows that Printf does not cut its text at a buffer of fixed size. The \n
  // inside the format becomes CR LF just as in Write.
  writer.Printf("%d\n%s\n", -20, std::string(70000, 'v').c_str());
  EXPECT_EQ(Get("a.ini"), "old\r\n") << "nothing changes before the commit";
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(Get("a.ini"), "[Settings]\r\nX=-20\r\n" + std::string(70000, 'v') + "\r\n");
  EXPECT_EQ(fs::status(root / "a.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), Lines{"a.ini"});
}

TEST_F(TextFiles, WriterReplacesTheFileBehindALink) {
  fs::create_directory(root / "kept");
  Put("kept/real.ini", "old\r\n");
  fs::create_symlink(root / "kept" / "real.ini", root / "link.ini");
  // A rename onto a link replaces the link itself, so the writer has to follow it first and
  // replace the file it points to.
  DosTextWriter writer(Dos("link.ini").c_str());
  writer.Write("new\n");
  ASSERT_TRUE(writer.Commit());
  EXPECT_TRUE(fs::is_symlink(root / "link.ini"));
  EXPECT_EQ(Get("kept/real.ini"), "new\r\n");
}

TEST_F(TextFiles, WriterCreatesTheFileADanglingLinkNames) {
  fs::create_directory(root / "kept");
  // The target is relative, and it counts from the folder of the link, not from the current
  // directory. The file has to appear in kept although nothing stands there yet.
  fs::create_symlink("kept/new.ini", root / "link.ini");
  DosTextWriter writer(Dos("link.ini").c_str());
  writer.Write("new\n");
  ASSERT_TRUE(writer.Commit()) << writer.Error();
  EXPECT_TRUE(fs::is_symlink(root / "link.ini"));
  EXPECT_EQ(Get("kept/new.ini"), "new\r\n");
}

TEST_F(TextFiles, WriterSaysWhyItFailed) {
  fs::create_directory(root / "folder.ini");
  DosTextWriter folder(Dos("folder.ini").c_str());
  EXPECT_FALSE(folder.IsOpen());
  EXPECT_EQ(folder.Error(), "Is a directory");
  // Set after the folder case, so that the first error comes from opening and the second from
  // writing.
  platform::textFileHostCalls().write = WriteToFullDisk;
  DosTextWriter full(Dos("a.ini").c_str());
  full.Write("x\n");
  EXPECT_FALSE(full.Commit());
  EXPECT_EQ(full.Error(), "No space left on device");
}

TEST_F(TextFiles, LeftoversOfKilledWritersGoButAWriterAtWorkKeepsItsFile) {
  // The name has six characters after its last dot and must go; the other file has five there and
  // must stay.
  Put(".a.ini.Xy12ab", "killed\r\n");
  Put(".a.ini.other", "not a writer's name\r\n");
  DosTextWriter working(Dos("a.ini").c_str());
  ASSERT_TRUE(working.IsOpen());
  working.Write("new\n");
  // Runs while the writer still has its unfinished file in the same folder. If that were removed
  // as a leftover, the commit below would have nothing to put in place.
  DosTextWriter::RemoveLeftovers(Dos("a.ini").c_str());
  ASSERT_TRUE(working.Commit());
  EXPECT_EQ(Get("a.ini"), "new\r\n");
  EXPECT_EQ(Names(), (Lines{".a.ini.other", "a.ini"}));
}

TEST_F(TextFiles, UncommittedWriterLeavesNothingBehind) {
  Put("a.ini", "old\r\n");
  {
    // The inner block ends the writer's life without a commit, and its destructor has to remove
    // what it began.
    DosTextWriter writer(Dos("a.ini").c_str());
    writer.Write("half a file\n");
  }
  EXPECT_EQ(Get("a.ini"), "old\r\n");
  EXPECT_EQ(Names(), Lines{"a.ini"});
}

TEST_F(TextFiles, FailedStepsLeaveTheOldFileByteForByte) {
  // Holds CR LF and bytes that are not text, so that any reading and rewriting of the old file
  // would show.
  const std::string old = "[Settings]\r\nX=5\r\n\x01\xff odd bytes\r\n";
  struct Case {
    const char* name;
    // The entries stand in the order write, fsync, rename. Each case replaces one and leaves the
    // others real, so the failure comes at one known step.
    platform::TextFileHostCalls calls;
  } cases[] = {
      {"full disk", {WriteToFullDisk, ::fsync, ::rename}},
      {"sync fails", {::write, FsyncFails, ::rename}},
      {"rename refused", {::write, ::fsync, RenameRefused}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("a.ini", old);
    platform::textFileHostCalls() = c.calls;
    DosTextWriter writer(Dos("a.ini").c_str());
    ASSERT_TRUE(writer.IsOpen());
    writer.Write("[Settings]\nX=6\n");
    EXPECT_FALSE(writer.Commit());
    platform::textFileHostCalls() = calls;
    EXPECT_EQ(Get("a.ini"), old);
    // The writer is still alive at this point, so it is the failed Commit that removed the new
    // file, not the destructor.
    EXPECT_EQ(Names(), Lines{"a.ini"});
  }
}

TEST_F(TextFiles, ShortWritesAreCarriedOn) {
  // A write may take fewer bytes than it was given; the writer has to go on from where it stopped,
  // or the file would lose text.
  platform::textFileHostCalls().write = WriteInPieces;
  DosTextWriter writer(Dos("a.ini").c_str());
  writer.Write("one\ntwo\n");
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(Get("a.ini"), "one\r\ntwo\r\n");
}

TEST_F(TextFiles, WriterThatCannotCreateReportsFailure) {
  DosTextWriter missingFolder(Dos("missing\\a.ini").c_str());
  EXPECT_FALSE(missingFolder.IsOpen());
  // Writing without an open file is allowed and does nothing visible. Callers may write everything
  // and look only at the result of Commit.
  missingFolder.Write("x\n");
  EXPECT_FALSE(missingFolder.Commit());
  EXPECT_FALSE(DosTextWriter("d:\\a.ini").IsOpen());
  EXPECT_TRUE(Names().empty());
}

}  // namespace

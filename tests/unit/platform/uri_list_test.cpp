// The names a file manager drops, read from its text/uri-list or plain text.
#include "platform/uri_list.h"

#include <gtest/gtest.h>

using platform::LocalPathsIn;
using Paths = std::vector<std::string>;

TEST(UriList, LocalFileUrisBecomeDecodedHostPaths) {
  const struct {
    const char* line;
    const char* path;
  } kCases[] = {
      {"file:///usr/bin/xclock", "/usr/bin/xclock"},
      {"file://localhost/usr/bin/xclock", "/usr/bin/xclock"},
      {"FILE://LocalHost/usr/bin/xclock", "/usr/bin/xclock"},
      {"file:///home/ann/My%20Notes%2Btodo.txt", "/home/ann/My Notes+todo.txt"},
      {"file:///home/ann/%4eotes%2etxt", "/home/ann/Notes.txt"},
      {"file:///home/ann/caf%C3%A9", "/home/ann/caf\xc3\xa9"},
      {"file:///home/ann/100%25", "/home/ann/100%"},
      {"/home/ann/plain path.txt", "/home/ann/plain path.txt"},  // plain text, as written
      {"/home/ann/%41", "/home/ann/%41"},
  };
  for (const auto& c : kCases) EXPECT_EQ(LocalPathsIn(c.line), Paths{c.path}) << c.line;
}

TEST(UriList, EverythingButALocalFileIsSkipped) {
  const char* kSkipped[] = {
      "",
      "# file:///etc/passwd",
      "http://example.com/x",
      "ftp:///x",
      "file://example.com/x",
      "file://localhostx/x",
      "file:relative",
      "file://",
      "relative/path",
      " /leading/space",
      "file:///bad%2",
      "file:///bad%zz",
      "file:///with%5Cbackslash",  // would name another file in the DOS path view
      "file:///new%0Aline",        // would break the settings file's lines
      "file:///nul%00cut",
      "/plain\\backslash",
  };
  for (const char* line : kSkipped) EXPECT_TRUE(LocalPathsIn(line).empty()) << line;
}

TEST(UriList, ReadsEveryLineInOrderWhateverTheLineEnds) {
  EXPECT_EQ(LocalPathsIn("# dropped\r\nfile:///a\r\nhttp://x/b\r\n\r\nfile:///c\r\n"),
            (Paths{"/a", "/c"}));
  EXPECT_EQ(LocalPathsIn("file:///a\nfile:///b"), (Paths{"/a", "/b"}));  // LF, no last end
  constexpr char kNul[] = "file:///a\0b\n/c";  // the line with a NUL goes, the rest is read
  EXPECT_EQ(LocalPathsIn(std::string_view(kNul, sizeof kNul - 1)), Paths{"/c"});
  EXPECT_TRUE(LocalPathsIn("\r\n\n\r").empty());
}

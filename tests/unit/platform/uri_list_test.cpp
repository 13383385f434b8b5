// The names a file manager drops, read from its text/uri-list or plain text.
#include "platform/uri_list.h"

#include <gtest/gtest.h>

using platform::DropRefusal;
using Paths = std::vector<std::string>;

namespace {

// Leaves out the refused names, so a test that uses it sees only what was accepted, in order.
Paths LocalPathsIn(std::string_view text) {
  return platform::ReadDroppedNames(text).paths;
}

}  // namespace

// The scheme and localhost are matched without regard to case, and escapes take hex digits of
// either case: %4e becomes N. Only URIs are decoded; a plain path keeps its %41 as three
// characters.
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

TEST(UriList, EverythingButALocalFileIsNamedWithWhyItWasNotTaken) {
  const struct {
    const char* line;
    DropRefusal why;
  } kRefused[] = {
      {"http://example.com/x", DropRefusal::NotLocalFile},
      {"ftp:///x", DropRefusal::NotLocalFile},
      {"file://example.com/x", DropRefusal::NotLocalFile},
      {"file://localhostx/x", DropRefusal::NotLocalFile},
      {"file:relative", DropRefusal::NotLocalFile},
      {"file://", DropRefusal::NotLocalFile},
      {"relative/path", DropRefusal::NotLocalFile},
      {" /leading/space", DropRefusal::NotLocalFile},
      {"file:///bad%2", DropRefusal::Malformed},
      {"file:///bad%zz", DropRefusal::Malformed},
      // would name another file in the DOS path view
      {"file:///with%5Cbackslash", DropRefusal::Backslash},
      {"/plain\\backslash", DropRefusal::Backslash},
      {"file:///new%0Aline", DropRefusal::ControlCharacter},  // would break the settings' lines
      {"file:///nul%00cut", DropRefusal::ControlCharacter},
  };
  // Each refused line must give one entry and no path. The name is compared with the line as it
  // was dropped, so %0A is reported still escaped, although it was refused for what it decodes to.
  for (const auto& c : kRefused) {
    platform::DroppedNames names = platform::ReadDroppedNames(c.line);
    EXPECT_TRUE(names.paths.empty()) << c.line;
    ASSERT_EQ(names.refused.size(), 1u) << c.line;
    EXPECT_EQ(names.refused[0].name, c.line);
    EXPECT_EQ(names.refused[0].why, c.why) << c.line;
  }
  // Empty lines and comments name nothing, so they are neither taken nor refused.
  for (const char* noName : {"", "# file:///etc/passwd"}) {
    platform::DroppedNames names = platform::ReadDroppedNames(noName);
    EXPECT_TRUE(names.paths.empty() && names.refused.empty()) << noName;
  }
}

TEST(UriList, ARefusedNameIsShownReadablyAndShort) {
  constexpr char kNul[] = "/a\0b\tc";
  platform::DroppedNames names =
      platform::ReadDroppedNames(std::string_view(kNul, sizeof kNul - 1));
  ASSERT_EQ(names.refused.size(), 1u);
  // The NUL and the tab each become one question mark, so the name keeps its length.
  EXPECT_EQ(names.refused[0].name, "/a?b?c");
  names = platform::ReadDroppedNames("http://example.com/" + std::string(5000, 'x'));
  ASSERT_EQ(names.refused.size(), 1u);
  // The limit of 160 includes the dots: 157 characters of the name are kept, 19 of them the
  // address in front of the x's, and 3 dots follow.
  EXPECT_EQ(names.refused[0].name.size(), 160u);
  EXPECT_TRUE(names.refused[0].name.ends_with("xx..."));
}

TEST(UriList, ReadsEveryLineInOrderWhateverTheLineEnds) {
  // The comment, the refused address and the blank line leave no gaps between the two accepted
  // paths.
  EXPECT_EQ(LocalPathsIn("# dropped\r\nfile:///a\r\nhttp://x/b\r\n\r\nfile:///c\r\n"),
            (Paths{"/a", "/c"}));
  EXPECT_EQ(LocalPathsIn("file:///a\nfile:///b"), (Paths{"/a", "/b"}));  // LF, no last end
  constexpr char kNul[] = "file:///a\0b\n/c";  // the line with a NUL goes, the rest is read
  EXPECT_EQ(LocalPathsIn(std::string_view(kNul, sizeof kNul - 1)), Paths{"/c"});
  // Line ends alone, even a lone CR at the end, give no names.
  EXPECT_TRUE(LocalPathsIn("\r\n\n\r").empty());
}

// Command lines split into argument vectors the way programs of the 16-bit desktop split theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/command_line.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, DoubleQuotesGroupAndBackslashesEscapeOnlyQuotes) {
  const struct {
    const char* line;
    Words words;
  } kCases[] = {
      {"xterm -title \"My Term\"", {"xterm", "-title", "My Term"}},
      {"  a \t b  ", {"a", "b"}},
      {"", {}},
      {"   ", {}},
      {"a\"b c\"d e", {"ab cd", "e"}},                   // a quoted stretch inside a word
      {"say \"\" twice", {"say", "", "twice"}},          // an empty word
      {"say \\\"hi\\\"", {"say", "\"hi\""}},             // \" is a quote mark
      {"echo 'two words'", {"echo", "'two", "words'"}},  // single quotes are text
      {"c:\\dir\\tool.exe c:\\a\\", {"c:\\dir\\tool.exe", "c:\\a\\"}},
      {"a\\\\\"b c\"", {"a\\b c"}},  // 2n backslashes: n, and the quote groups
      {"a\\\\\\\"b", {"a\\\"b"}},    // 2n+1: n and a quote mark
      {"\"open to the end", {"open to the end"}},
      {"$(rm -rf x) ; | > *", {"$(rm", "-rf", "x)", ";", "|", ">", "*"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::SplitCommandLine(c.line), c.words);
  }
}

TEST(CommandLine, QuotedWordsSplitBackWhole) {
  for (const char* word : {"plain", "c:\\my apps\\tool.exe", "c:\\my dir\\", "say \"hi\"", "",
                           "tab\there", "\\\\server\\x y\\\"z"}) {
    SCOPED_TRACE(word);
    std::string quoted = platform::QuoteWord(word);
    EXPECT_EQ(platform::SplitCommandLine("prog " + quoted + " next"),
              (Words{"prog", word, "next"}));
  }
  EXPECT_EQ(platform::QuoteWord("c:\\plain\\tool.exe"), "c:\\plain\\tool.exe");
}

}  // namespace

// The font matches kept between runs: taken back only while every path they depend on is as it
// was and the stamp is the same; a damaged file keeps nothing.
#include "platform/fonts/kept_matches.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::KeptMatches;
using platform::MatchedFont;
using platform::MatchKey;

namespace fs = std::filesystem;

// Writes font matches to a file in a temporary directory and reads them back through a new
// KeptMatches, whose valid() tells whether the file was taken. WriteOne makes a good file; the
// tests then change the stamp, a watched path or the file's own text and expect the whole file to
// be turned down. Each test gets its own directory, removed at the end.
class KeptMatchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so it needs an array it can change, not a
    // literal.
    char pattern[] = "/tmp/kept-matches-XXXXXX";
    dir_ = mkdtemp(pattern);
    // The directories cache/pellago are not made here; Write has to create them.
    file_ = dir_ + "/cache/pellago/font-matches";
    font_ = dir_ + "/font.otf";
    config_ = dir_ + "/fonts.conf";
    Put(font_, "font");
    Put(config_, "<fontconfig/>");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
  }
  MatchedFont Font() const {
    MatchedFont font;
    font.file = font_;
    font.index = 2;
    font.pixelSize = 10.5;
    font.hintStyle = 1;
    font.antialias = false;
    font.typeOne = true;
    return font;
  }
  // A file written with one match, naming the configuration and a user file not there yet.
  void WriteOne() {
    KeptMatches kept(file_, "stamp");
    kept.Keep(key_, Font());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(kept.Write({config_, dir_ + "/user.conf"}));
  }

  std::string dir_, file_, font_, config_;
  MatchKey key_{"Nimbus Sans Narrow,sans", true, 10};
};

TEST_F(KeptMatchesTest, AMatchWrittenIsFoundAgainWithTheSameStamp) {
  WriteOne();
  KeptMatches again(file_, "stamp");
  ASSERT_TRUE(again.valid());
  ASSERT_NE(again.Find(key_), nullptr);
  EXPECT_EQ(*again.Find(key_), Font());
  EXPECT_EQ(again.Find(MatchKey{key_.families, false, 10}), nullptr);
  EXPECT_FALSE(KeptMatches(file_, "another fontconfig").valid());
  EXPECT_FALSE(KeptMatches(dir_ + "/nothing", "stamp").valid());
}

TEST_F(KeptMatchesTest, AnyPathChangedOrAppearedSinceMakesThemStale) {
  struct Case {
    const char* what;
    std::string path;
    std::string text;
  } cases[] = {
      {"the configuration changed", config_, "<fontconfig><dir>/x</dir></fontconfig>"},
      {"a user configuration appeared", dir_ + "/user.conf", "<fontconfig/>"},
      {"the font file changed", font_, "another font"},
  };
  for (const Case& c : cases) {
    WriteOne();
    // The new text differs in length from the old, so a change does not show in the modification
    // time alone.
    Put(c.path, c.text);
    EXPECT_FALSE(KeptMatches(file_, "stamp").valid()) << c.what;
    // Each round must start from the first state again: no user.conf, and the old texts in the
    // other two files.
    fs::remove(dir_ + "/user.conf");
    Put(config_, "<fontconfig/>");
    Put(font_, "font");
  }
  WriteOne();
  fs::remove(font_);
  EXPECT_FALSE(KeptMatches(file_, "stamp").valid()) << "the font file is gone";
}

TEST_F(KeptMatchesTest, ADamagedFileKeepsNothing) {
  WriteOne();
  std::string good;
  {
    std::ifstream in(file_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string match = good.substr(good.find("match\t"));
  std::string head = good.substr(0, good.find("match\t"));
  // The fifth case changes one character: "match" and its tab take 6 places, so the search from 6
  // finds the tab after the first field, and + 2 skips that tab and the character that x replaces.
  // In the sixth a good match follows the unknown line, yet the file is still refused.
  for (std::string damaged : {
           std::string(),
           std::string("garbage\n"),
           good.substr(0, good.size() / 2),
           head + "match\tcut\t1\n",
           head + match.substr(0, match.find('\t', 6)) + "\tx" +
               match.substr(match.find('\t', 6) + 2),
           head + "something else\n" + match,
           head + std::string(70000, 'x') + "\n",
       }) {
    Put(file_, damaged);
    EXPECT_FALSE(KeptMatches(file_, "stamp").valid()) << damaged;
  }
}

TEST_F(KeptMatchesTest, WhatCouldNotBeReadBackIsNotKept) {
  KeptMatches kept(file_, "stamp");
  kept.Keep(MatchKey{"a\tb", false, 10}, Font());
  // Keep drops such a key without a word, so only Find shows it.
  EXPECT_EQ(kept.Find(MatchKey{"a\tb", false, 10}), nullptr);
  EXPECT_FALSE(KeptMatches(dir_ + "/x", "a\nstamp").Write({}));
  KeptMatches tracking(file_, "stamp");
  tracking.Keep(key_, Font());
  EXPECT_FALSE(tracking.Write({config_, dir_ + "/odd\nname.conf"}))
      << "a path the file cannot name would go unwatched";
  EXPECT_FALSE(KeptMatches(file_, "stamp").valid());
}

}  // namespace

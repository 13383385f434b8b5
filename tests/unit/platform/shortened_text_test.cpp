// Texts shortened to a backend's room: the start kept, "..." after it, never wider than the room
// and never cut inside a character.
#include "platform/shortened_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 10 units a character, whatever its bytes.
int Measure(std::string_view text) {
  int characters = 0;
  for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80;
  return 10 * characters;
}

TEST(ShortenedText, KeepsTheStartAndEndsWithDotsWithinTheRoom) {
  const struct {
    std::string text;
    int room;
    std::string shortened;
  } kCases[] = {
      {"Terminal", 80, "Terminal"},  // exactly fits
      {"Terminal", 79, "Term..."},   // 7 characters in 70
      {std::string(300, 'x'), 1000, std::string(97, 'x') + "..."},
      {"\xc3\xa9t\xc3\xa9 long title", 60, "\xc3\xa9t\xc3\xa9..."},  // whole characters only
      {"Terminal", 30, "..."},
      {"Terminal", 5, "..."},  // no start fits: the dots alone
      {"", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.room));
    EXPECT_EQ(platform::ShortenedToWidth(c.text, c.room, Measure), c.shortened);
  }
}

TEST(ShortenedText, ALongTitleIsMeasuredFewTimes) {
  int measured = 0;
  auto counting = [&measured](std::string_view text) {
    ++measured;
    return Measure(text);
  };
  std::string title(100000, 'x');
  EXPECT_EQ(platform::ShortenedToWidth(title, 500, counting), std::string(47, 'x') + "...");
  EXPECT_LT(measured, 40);
}

}  // namespace

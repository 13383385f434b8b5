#include "platform/shortened_text.h"

#include <vector>

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "...";

bool StartsCharacter(unsigned char byte) {
  return (byte & 0xC0) != 0x80;
}

// The byte lengths of the text's starts that end between two characters, shortest first.
std::vector<std::size_t> CharacterEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (StartsCharacter(static_cast<unsigned char>(text[i]))) ends.push_back(i);
  }
  return ends;
}

}  // namespace

std::string ShortenedToWidth(std::string_view text, int room, const TextMeasure& measure) {
  if (measure(text) <= room) return std::string(text);
  auto withEllipsis = [text](std::size_t length) {
    return std::string(text.substr(0, length)) + std::string(kEllipsis);
  };
  // The widths grow with the start's length, so the longest start that fits is searched by
  // halves: a title of thousands of characters is measured a dozen times, not thousands.
  std::vector<std::size_t> ends = CharacterEnds(text);
  std::size_t fitting = 0, low = 0, high = ends.size();
  while (low < high) {
    std::size_t middle = (low + high) / 2;
    if (measure(withEllipsis(ends[middle])) <= room) {
      fitting = ends[middle];
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return withEllipsis(fitting);
}

}  // namespace platform

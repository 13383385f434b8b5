/*
 * Cuts the text into paragraphs at line feeds, then fills lines from each paragraph by measuring
 * longer and longer starts of what is left. Widths come only from the caller's measure function,
 * which is given each piece without its trailing spaces.
 */
#include "platform/common/text_wrap.h"

namespace platform {

namespace {

// Steps over UTF-8 continuation bytes (10xxxxxx), so that a cut never falls inside a character.
std::size_t CharacterEnd(const std::string& text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

std::string_view TrimmedEnd(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

// One paragraph (no line feed) into lines.
void WrapParagraph(const std::string& text, int width, const TextMeasure& measure,
                   std::vector<std::string>& lines) {
  std::size_t start = 0;
  // Spaces are skipped after a break, but those that open the paragraph stay, since start is then
  // 0.
  while (true) {
    while (start < text.size() && text[start] == ' ' && start > 0) ++start;
    std::string_view rest = std::string_view(text).substr(start);
    if (width <= 0 || measure(TrimmedEnd(rest)) <= width) {
      lines.emplace_back(TrimmedEnd(rest));
      return;
    }
    // The longest start of the rest that fits, ended at a space where one lets it.
    std::size_t fits = start, space = std::string::npos;
    for (std::size_t at = start; at < text.size();) {
      std::size_t end = CharacterEnd(text, at);
      if (measure(TrimmedEnd(std::string_view(text).substr(start, end - start))) > width) break;
      if (text[at] == ' ') space = at;
      fits = end;
      at = end;
    }
    // With room for five characters "one two" fits up to "one t"; the cut goes back to the space
    // and gives "one" and "two".
    std::size_t cut = space != std::string::npos && space > start ? space : fits;
    // Without this start would not advance and the loop would never end.
    if (cut == start) cut = CharacterEnd(text, start);  // not even one character fits
    lines.emplace_back(TrimmedEnd(std::string_view(text).substr(start, cut - start)));
    start = cut;
    if (start >= text.size()) return;
  }
}

}  // namespace

std::vector<std::string> WrapLines(const std::string& text, int width, const TextMeasure& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t feed = text.find('\n', start);
    std::string paragraph = text.substr(start, feed == std::string::npos ? feed : feed - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    WrapParagraph(paragraph, width, measure, lines);
    if (feed == std::string::npos) return lines;
    start = feed + 1;
  }
}

}  // namespace platform

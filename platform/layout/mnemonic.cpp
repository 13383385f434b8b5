/*
 * Strips the '&' marks in one pass while noting where the underlined letter lands in the stripped
 * text; the mnemonic is then read from that place.
 */
#include "platform/layout/mnemonic.h"

#include <cctype>

namespace platform::layout {

char Mnemonic(const std::string& text) {
  ShownText shown = WithoutMnemonic(text);
  if (shown.underline < 0) return 0;
  auto letter = static_cast<unsigned char>(shown.text[static_cast<std::size_t>(shown.underline)]);
  return static_cast<char>(std::tolower(letter));
}

ShownText WithoutMnemonic(const std::string& text) {
  ShownText shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first single '&' sets the underline; one ending the text is kept.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && shown.underline < 0)
        shown.underline = static_cast<int>(shown.text.size());
    }
    shown.text += text[i];
  }
  return shown;
}

}  // namespace platform::layout

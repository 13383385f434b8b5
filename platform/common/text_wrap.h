// Text broken into lines that fit a width, as a label or a message box wraps it: at each line
// feed, and else after the last space that lets a line fit; a word wider than the width alone
// breaks between its characters. The spaces where a line breaks are not drawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The width of a piece of text in pixels.
using TextMeasure = std::function<int(std::string_view)>;

// The lines of the UTF-8 text at most `width` pixels wide (any width when it is 0 or less),
// each holding at least one character.
std::vector<std::string> WrapLines(const std::string& text, int width, const TextMeasure& measure);

}  // namespace platform

// Texts cut to the room a backend has for them, such as a window's title in a menu that must not
// grow wider than its monitor. The backend measures; the rule is the same on every desktop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The width of a UTF-8 text in the backend's units (pixels of its font).
using TextMeasure = std::function<int(std::string_view text)>;

// text when it measures at most room; otherwise its longest start, cut between UTF-8
// characters, followed by "..." that measures at most room ("..." alone when no start does).
std::string ShortenedToWidth(std::string_view text, int room, const TextMeasure& measure);

}  // namespace platform

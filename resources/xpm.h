// Reads the program's pixel art, kept as XPM text compiled in: a header line "width height
// colours characters-per-pixel", one line per colour ("<key> c #RRGGBB" or "<key> c None"),
// then one line per row of pixels, each pixel named by its key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/objects.h"

namespace resources {

// "None" is drawn as the bar's button face, the colour every section sits on.
constexpr uint32_t kNoneColor = 0xC0C0C0;

// Fills picture from the lines of an XPM image. Returns false, with picture left empty, when
// the lines are not a picture this reader understands.
bool ReadXpm(const char* const* lines, std::size_t count, platform::Bitmap& picture);

}  // namespace resources

/*
 * Finds compiled-in XPM pictures by name and hands them out as decoded bitmaps. FindBitmap looks
 * the name up in kResources and uses the same index into the vector from Decoded, so the two must
 * stay in step. The first name that matches decodes the whole table; later calls reuse the result.
 */
#include "resources/bitmaps.h"

#include <cctype>
#include <cstddef>
#include <vector>

#include "resources/xpm.h"

// The pixel art, one XPM image per file.
#include "resources/bitmaps/alarm_bell.xpm"
#include "resources/bitmaps/clock_face.xpm"
#include "resources/bitmaps/control_pad.xpm"
#include "resources/bitmaps/icon_1.xpm"
#include "resources/bitmaps/launch_icon.xpm"
#include "resources/bitmaps/launch_item.xpm"
#include "resources/bitmaps/maximize.xpm"
#include "resources/bitmaps/minimize.xpm"
#include "resources/bitmaps/pellago.xpm"
#include "resources/bitmaps/printer.xpm"
#include "resources/bitmaps/viewer.xpm"
#include "resources/bitmaps/vscreen_0.xpm"
#include "resources/bitmaps/vscreen_1.xpm"
#include "resources/bitmaps/vscreen_items.xpm"

namespace resources {

namespace {

struct Resource {
  const char* name;
  const char* const* xpm;
  std::size_t lines;
};

// N comes from the array's type, so the line count cannot drift from the image: an array of 20
// strings gives lines = 20.
template <std::size_t N>
constexpr Resource Entry(const char* name, const char* const (&xpm)[N]) {
  return Resource{name, xpm, N};
}

// The search takes the first match, so names must differ by more than case.
constexpr Resource kResources[] = {
    Entry("PELLAGO", pellago_xpm),
    Entry("CONTROL_PAD", control_pad_xpm),
    Entry("CLOCK_FACE", clock_face_xpm),
    Entry("ALARM_BELL", alarm_bell_xpm),
    Entry("VSCREEN_0", vscreen_0_xpm),
    Entry("VSCREEN_1", vscreen_1_xpm),
    Entry("VSCREEN_ITEMS", vscreen_items_xpm),
    Entry("LAUNCH_ITEM", launch_item_xpm),
    Entry("LAUNCH_ICON", launch_icon_xpm),
    Entry("MINIMIZE", minimize_xpm),
    Entry("MAXIMIZE", maximize_xpm),
    Entry("VIEWER", viewer_xpm),
    Entry("PRINTER", printer_xpm),
    Entry("ICON_1", icon_1_xpm),
};
constexpr std::size_t kCount = sizeof kResources / sizeof kResources[0];

// Resource names are found regardless of case, as the desktop's loader finds them.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    // toupper is undefined for negative values other than EOF, hence the casts.
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  // At least one name has ended here, so they match only if both have: "VIEW" against "VIEWER"
  // compares the terminator with 'E' and fails.
  return *a == *b;
}

const std::vector<platform::Bitmap>& Decoded() {
  // Filled once and never resized, so pointers into it stay valid until the program exits.
  static const std::vector<platform::Bitmap> pictures = [] {
    std::vector<platform::Bitmap> all(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
      ReadXpm(kResources[i].xpm, kResources[i].lines, all[i]);
    return all;
  }();
  return pictures;
}

}  // namespace

const platform::Bitmap* FindBitmap(const char* name) {
  if (!name) return nullptr;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (!SameName(kResources[i].name, name)) continue;
    const platform::Bitmap& picture = Decoded()[i];
    // A picture left without pixels by ReadXpm counts as not found.
    return picture.pixels.empty() ? nullptr : &picture;
  }
  return nullptr;
}

}  // namespace resources

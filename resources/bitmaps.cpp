#include "resources/bitmaps.h"

namespace resources {

const platform::Bitmap* FindBitmap(const char*) { return nullptr; }

}  // namespace resources

// The program's bitmap resources, compiled in and found by name.
#pragma once

#include "platform/objects.h"

namespace resources {

// Returns the picture named, or null when the program has none by that name.
const platform::Bitmap* FindBitmap(const char* name);

}  // namespace resources

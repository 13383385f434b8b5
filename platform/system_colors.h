// The desktop's system colours, indexed as COLOR_BTNFACE is.
#pragma once

#include "platform/types.h"

namespace platform {

constexpr int kSystemColorCount = 21;
COLORREF SystemColor(int index);

}  // namespace platform

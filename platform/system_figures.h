// How much memory and how many of the desktop's resources are still free, measured on the host.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

// The bytes of memory programs can still have without swapping, read from a /proc/meminfo text:
// MemAvailable, or MemFree on kernels that predate it; 0 when neither is there.
unsigned long long AvailableMemoryBytes(std::string_view meminfo);

// The free share of a limit in whole percent, rounded down so it never overstates what is left;
// 0 once used reaches the limit.
UINT FreePercent(unsigned long long used, unsigned long long limit);

}  // namespace platform

// How much memory and how many of the host's limited things are still free.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The bytes of memory programs can still have without swapping, read from a /proc/meminfo text:
// MemAvailable, or MemFree on kernels that predate it; 0 when neither is there.
unsigned long long AvailableMemoryBytes(std::string_view meminfo);
// The same, of this host now.
unsigned long long HostAvailableMemoryBytes();

// The free share of a limit in whole percent, rounded down so it never overstates what is left;
// 0 once used reaches the limit.
unsigned FreePercent(unsigned long long used, unsigned long long limit);

// The free shares of this process's file descriptor limit and of the kernel's task table
// (pid_max or threads-max, whichever is smaller); none when the figure cannot be read.
std::optional<unsigned> DescriptorShare();
std::optional<unsigned> TaskShare();

}  // namespace platform

// The process of an X client's window under Xwayland, as the X server tells it.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace tasklist {

// Asks the X server of DISPLAY on a connection of its own; 0 when it names none, or the
// window has gone.
pid_t XServerKnownProcessOf(uint64_t window);

}  // namespace tasklist

#include "platform/x11/file_drops.h"

#include "platform/x11/bar_window.h"

namespace platform::x11 {

// Drops are not taken yet: every one is refused, whether the window accepts files or not.
int HandleFileDrop(OwnWindow&, int) {
  return 0;
}

}  // namespace platform::x11

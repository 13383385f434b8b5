// The program started again in place of this process, as a desktop restarts its bar.
#pragma once

namespace platform {

// Runs the program's own file (/proc/self/exe) in place of this process, with the arguments
// it was started with. Returns only when that failed; what the program held open without
// close-on-exec stays open in the new one, so a caller lets go of its display first.
void RunThisProgramAgain();

}  // namespace platform

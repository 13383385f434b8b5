// Starts the program's logic on the installed desktop, as the desktop starts a program: with
// its instance, whether another copy runs, its command line and its show state.
#pragma once

#include "platform/types.h"

using WinMainFunction = int (*)(HINSTANCE instance, HINSTANCE prevInstance, char* cmdLine,
                                int cmdShow);

namespace platform {

int StartProgram(WinMainFunction winMain, int argc, char** argv);

}  // namespace platform

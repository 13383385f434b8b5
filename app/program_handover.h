// The bar's two programs beside each other: `pellago-x11` with the X11 desktop and
// `pellago-wayland` with the Wayland one, and `pellago`, which chooses between them. Neither
// bar links the other's libraries (X11's would cost every Wayland bar their loading and
// relocated data, and the Wayland desktop's every X11 bar), so where the desktop wished for is
// the other program's, a program hands the process over to it: the same arguments, the program
// file from this one's own folder, never a search of PATH.
#pragma once

#include <string>

#include "platform/common/desktop_choice.h"

struct BarProgram {
  const char* name;     // the file's name
  const char* desktop;  // the desktop it has, for messages
};
inline constexpr BarProgram kX11Program{"pellago-x11", "X11"};
inline constexpr BarProgram kWaylandProgram{"pellago-wayland", "Wayland"};

// The file of the program, in the folder of the program file given.
std::string ProgramBeside(const std::string& programFile, const BarProgram& program);

// The desktop to try first, with the note about the setting written on stderr; for a process
// handed over, the choice the other program made: its note is not written again, and `handedOver`
// tells that the other program has had its turn (it is never handed back to).
struct ProcessWish {
  platform::DesktopWish wish;
  bool handedOver = false;
};
ProcessWish TakeProcessWish();

// Writes on stderr why the Wayland desktop wished for cannot run; true where the X11 desktop is
// to be tried then (the wish was not forced, and the line says so).
bool TryX11Instead(const platform::DesktopWish& wish, const std::string& why);

// Replaces the process with the program beside this one, telling it that this one had its turn;
// returns only when it could not be started, with why in why.
void HandOver(const BarProgram& program, char** argv, std::string& why);

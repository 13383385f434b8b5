// The Wayland desktop as a program of its own beside this one: the X11 program links none of
// the libraries the Wayland desktop draws and talks with (cairo, pango, glib, wayland), which
// would cost every X11 bar their relocated data and their loading, and hands the process over
// to the Wayland program where the Wayland desktop is wished for.
#pragma once

#include <string>

// The Wayland program's file: the program file given with its name replaced.
std::string WaylandProgramBeside(const std::string& programFile);

// Replaces the process with the Wayland program beside this one, with the same arguments;
// returns only when it could not be started, with why in why.
void RunWaylandProgram(char** argv, std::string& why);

// Writes what the simulated desktop holds for one of the program's windows as a PNG image, to
// look at the painted bar or to compare it with a screenshot of the real desktop. Text is not
// in the pixels: the simulated desktop records it (SimDesktop::texts) instead of drawing it.
#pragma once

#include <string>

#include "platform/sim/sim_desktop.h"

// False when hwnd is not an own window of the desktop or the file cannot be written.
bool WriteFramebufferPng(platform::sim::SimDesktop& sim, HWND hwnd, const std::string& path);

// The bar's run, the same in both programs once one of them has chosen its desktop.
#pragma once

// What a program's desktop does at the start and the end of the run.
struct DesktopCalls {
  // Installs the desktop for the process (or hands the process over); false where no desktop
  // could be installed, with why on stderr.
  bool (*install)(char** argv);
  // Carries out the requests sent last (a window moved to another desktop on the way out)
  // before the connection closes.
  void (*finishRequests)();
  // Whether the run was ended by the loss of the display.
  bool (*lostDisplay)();
};

// Answers the terminal's questions, else installs the desktop and runs the bar on it; the exit
// status.
int RunBar(int argc, char** argv, const DesktopCalls& desktop);

// The program on the X11 desktop.
#include "platform/entry.h"
#include "platform/x11/x11_desktop.h"
#include "shell/pellago.h"

int main(int argc, char** argv) {
  if (!platform::x11::Install()) return 1;
  return platform::StartProgram(WinMain, argc, argv);
}

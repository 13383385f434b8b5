// The program a desktop starts, `pellago`: it chooses the X11 or the Wayland program beside it
// and replaces itself with that one before any window system's library is loaded, so that a
// Wayland bar never pays for mapping and relocating FLTK and Xlib, and an X11 bar pays only for
// this small program's start (program_handover.h).
#include <cstdio>
#include <string>

#include "app/program_handover.h"
#include "app/terminal_answers.h"

int main(int argc, char** argv) {
  // Answered here, as the bar would answer them, without starting another program.
  if (int answered = AnswerOnTerminal(argc, argv); answered != kNoQuestion) return answered;
  ProcessWish taken = TakeProcessWish();
  std::string why;
  if (!taken.handedOver && taken.wish.first == platform::DesktopKind::kWayland) {
#ifdef PELLAGO_WAYLAND_PROGRAM
    HandOver(kWaylandProgram, argv, why);
#else
    why = "this build has no Wayland desktop";
#endif
    if (!TryX11Instead(taken.wish, why)) return 1;
  }
  HandOver(kX11Program, argv, why);
  std::fprintf(stderr, "pellago: %s\n", why.c_str());
  return 1;
}

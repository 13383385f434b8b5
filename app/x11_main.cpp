// The X11 program: the bar on the X11 desktop (Xwayland included), which hands the process over
// to the Wayland program beside it where the Wayland desktop is wished for and the process was
// not handed over to it already (program_handover.h).
#include <string>

#include "app/bar_run.h"
#include "app/program_handover.h"
#include "platform/x11/x11_desktop.h"

namespace {

// Hands over to the Wayland program where its desktop is wished for; returns where the X11
// desktop is to be tried, false where the program is to end (what stood in the way on stderr).
bool LeaveToWayland(const ProcessWish& taken, char** argv) {
  if (taken.handedOver || taken.wish.first != platform::DesktopKind::kWayland) return true;
#ifdef PELLAGO_WAYLAND_PROGRAM
  std::string why;
  HandOver(kWaylandProgram, argv, why);
#else
  (void)argv;
  std::string why = "this build has no Wayland desktop";
#endif
  return TryX11Instead(taken.wish, why);
}

bool InstallX11(char** argv) {
  return LeaveToWayland(TakeProcessWish(), argv) && platform::x11::Install();
}

}  // namespace

int main(int argc, char** argv) {
  return RunBar(
      argc, argv,
      DesktopCalls{InstallX11, platform::x11::FinishRequests, platform::x11::LostDisplay});
}

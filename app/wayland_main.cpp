// The Wayland program: the bar as a layer surface where the compositor offers what it needs;
// elsewhere it hands the process over to the X11 program beside it (program_handover.h), and
// links none of the X11 desktop's libraries.
#include <cstdio>
#include <memory>
#include <string>

#include "app/bar_run.h"
#include "app/program_handover.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/wayland_desktop.h"

namespace {

bool InstallWayland(char** argv) {
  ProcessWish taken = TakeProcessWish();
  if (taken.wish.first == platform::DesktopKind::kWayland) {
    std::string why;
    std::unique_ptr<platform::wayland::Connection> connection = platform::wayland::OpenNative(why);
    if (connection) {
      platform::wayland::Install(std::move(connection));
      return true;
    }
    if (!TryX11Instead(taken.wish, why)) return false;
  }
  std::string why;
  HandOver(kX11Program, argv, why);
  std::fprintf(stderr, "pellago: %s\n", why.c_str());
  return false;
}

// The Wayland desktop leaves no requests to carry out on the way out.
void NothingToFinish() {}

}  // namespace

int main(int argc, char** argv) {
  return RunBar(argc, argv,
                DesktopCalls{InstallWayland, NothingToFinish, platform::wayland::LostDisplay});
}

// The program: the bar on the Wayland desktop where the session offers what it needs, else on
// the X11 desktop. Built twice: the X11 program hands the process over to the Wayland one (see
// wayland_program.h), which has both desktops.
#include <cstdio>
#include <cstdlib>

#include "app/terminal_answers.h"
#include "platform/common/desktop_choice.h"
#include "platform/entry.h"
#include "platform/x11/x11_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"
#ifdef PELLAGO_WAYLAND
#include "platform/wayland/connection.h"
#include "platform/wayland/wayland_desktop.h"
#elif defined(PELLAGO_WAYLAND_PROGRAM)
#include "app/wayland_program.h"
#endif

namespace {

enum class Installed { kNone, kX11, kWayland };

// Installs the Wayland desktop where it is wished for and can run; false where the X11 one is
// to be tried (what the Wayland session lacks is named on stderr then).
bool InstallWayland(const platform::DesktopWish& wish, char** argv, bool& failed) {
#ifdef PELLAGO_WAYLAND
  (void)argv;
  std::string why;
  std::unique_ptr<platform::wayland::Connection> connection = platform::wayland::OpenNative(why);
  if (connection) {
    platform::wayland::Install(std::move(connection));
    return true;
  }
#elif defined(PELLAGO_WAYLAND_PROGRAM)
  std::string why;
  RunWaylandProgram(argv, why);
#else
  (void)argv;
  std::string why = "this build has no Wayland desktop";
#endif
  if (wish.forced) {
    std::fprintf(stderr, "pellago: %s\n", why.c_str());
    failed = true;
  } else {
    std::fprintf(stderr, "pellago: %s; running on X11\n", why.c_str());
  }
  return false;
}

Installed InstallDesktop(char** argv) {
  platform::DesktopWish wish =
      platform::WishedDesktop(std::getenv("PELLAGO_BACKEND"), std::getenv("WAYLAND_DISPLAY"));
  if (!wish.note.empty()) std::fprintf(stderr, "%s\n", wish.note.c_str());
  if (wish.first == platform::DesktopKind::kWayland) {
    bool failed = false;
    if (InstallWayland(wish, argv, failed)) return Installed::kWayland;
    if (failed) return Installed::kNone;
  }
  return platform::x11::Install() ? Installed::kX11 : Installed::kNone;
}

// The requests sent last (a window moved to another desktop on the way out) are carried out
// before the connection closes.
void FinishRequests(Installed installed) {
  if (installed == Installed::kX11) platform::x11::FinishRequests();
}

bool LostDisplay(Installed installed) {
#ifdef PELLAGO_WAYLAND
  if (installed == Installed::kWayland) return platform::wayland::LostDisplay();
#endif
  return platform::x11::LostDisplay();
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before the display is opened: no window, no question of another bar running.
  if (int answered = AnswerOnTerminal(argc, argv); answered != kNoQuestion) return answered;
  Installed installed = InstallDesktop(argv);
  if (installed == Installed::kNone) return 1;
  resources::Install();
  int status = platform::StartProgram(WinMain, argc, argv);
  FinishRequests(installed);
  // Ended by the loss of the display (the bar saved on its way out), or with changes that could
  // not be saved: the run did not end well.
  return LostDisplay(installed) || EndedWithUnsavedChanges() ? 1 : status;
}

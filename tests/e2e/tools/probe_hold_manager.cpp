// hold-manager: starts a window manager and holds it still (SIGSTOP) for a while the moment it
// names itself on the root (_NET_SUPPORTING_WM_CHECK), before it has taken any window, as a
// loaded machine or a slow start holds one. The manager is a child of the probe, in its process
// group; the probe lets it go on and waits for its end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "xprobe.h"

namespace xprobe {

int HoldManager(const Args& args) {
  if (args.positional.size() < 2) return kUsage;
  double held = std::stod(args.positional[0]);
  Display* display = Connect();
  Window root = DefaultRootWindow(display);
  Atom check = AtomOf("_NET_SUPPORTING_WM_CHECK");
  // Listening before the manager runs: its naming cannot pass unseen.
  XSelectInput(display, root, PropertyChangeMask);
  XSync(display, False);
  std::vector<char*> argv;
  for (std::size_t i = 1; i < args.positional.size(); ++i) {
    argv.push_back(const_cast<char*>(args.positional[i].c_str()));
  }
  argv.push_back(nullptr);
  pid_t manager = fork();
  if (manager < 0) return kUsage;
  if (manager == 0) {
    close(ConnectionNumber(display));
    execvp(argv[0], argv.data());
    _exit(127);
  }
  auto deadline = DeadlineAfter(args.Timeout());
  XEvent event;
  do {
    if (!NextEvent(event, deadline)) return kTimedOut;
  } while (event.type != PropertyNotify || event.xproperty.atom != check);
  kill(manager, SIGSTOP);
  std::this_thread::sleep_for(std::chrono::duration<double>(held));
  kill(manager, SIGCONT);
  int status = 0;
  waitpid(manager, &status, 0);
  return kDone;
}

}  // namespace xprobe

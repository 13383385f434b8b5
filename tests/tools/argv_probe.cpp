// A program for the tests to start: it writes what it was started with (its argument vector,
// current directory, session and signal state) to the file PELLAGO_PROBE_OUT names. With
// PELLAGO_PROBE_AFTER set it first waits, up to 20 seconds, for that file to exist.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool WaitForFile(const char* path) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = std::getenv("PELLAGO_PROBE_OUT");
  if (!out) return 2;
  if (const char* after = std::getenv("PELLAGO_PROBE_AFTER"); after && !WaitForFile(after)) {
    return 3;
  }
  struct sigaction interrupt {};
  sigaction(SIGINT, nullptr, &interrupt);
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  bool maskEmpty = true;
  for (int sig = 1; sig < NSIG; ++sig) maskEmpty = maskEmpty && !sigismember(&mask, sig);

  std::string temporary = std::string(out) + ".part";
  {
    std::ofstream file(temporary);
    file << "pid=" << getpid() << "\n";
    file << "own_session=" << (getsid(0) == getpid()) << "\n";
    file << "sigint_default=" << (interrupt.sa_handler == SIG_DFL) << "\n";
    file << "mask_empty=" << maskEmpty << "\n";
    file << "cwd=" << std::filesystem::current_path().string() << "\n";
    for (int i = 0; i < argc; ++i) file << "arg=" << argv[i] << "\n";
  }
  std::rename(temporary.c_str(), out);
  return 0;
}

/*
 * Rebuilds this process's argument vector from /proc and passes it to execv, so the new program
 * runs under the same process id.
 */
#include "platform/host/program_again.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {

namespace {

std::vector<std::string> ArgumentsOfThisProcess() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find('\0', at);
    if (end == std::string::npos) end = all.size();
    // Two NULs in a row yield an empty argument, so the arguments after it keep their positions.
    args.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

}  // namespace

void RunThisProgramAgain() {
  std::vector<std::string> args = ArgumentsOfThisProcess();
  if (args.empty()) return;
  std::vector<char*> argv;
  // The pointers lead into args, which must stay unchanged until execv has taken them.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
}

}  // namespace platform

/*
 * Answers --help and --version with text on stdout and an exit status, and leaves other command
 * lines to the caller through kNoQuestion.
 */
#include "app/terminal_answers.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: pellago [--help | --version]\n"
    "A small launch bar with a clock, an alarm and virtual screens, shown on the X display\n"
    "named by DISPLAY. Its settings are kept in pellago.ini: beside the program when it runs\n"
    "from its folder, in $XDG_CONFIG_HOME/pellago/ (~/.config/pellago/) once installed.\n"
    "Only one bar runs per display and user. See pellago(1) for more.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int AnswerOnTerminal(int argc, char** argv) {
  // argc counts the program name, so `--help --version` gives 3 and is no question.
  if (argc != 2) return kNoQuestion;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("pellago %s\n", PELLAGO_VERSION);
  } else {
    return kNoQuestion;
  }
  // Buffered text may fail only when flushed, as on a full disk, and that must give 1.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

#include "taskman/wayland_end_task.h"

#include <signal.h>
#include <unistd.h>

#include "platform/wayland/wayland_desktop.h"

namespace tasklist {

namespace {

// A box's answers are never 0 (0 stands for none), so each choice's answer is carried one up.
constexpr int kCarried = 1;

bool Ends(pid_t pid) {
  return pid > 1 && pid != getpid();
}

void EndProcess(pid_t pid, HWND hwnd) {
  if (kill(pid, SIGTERM) == 0 &&
      WaitUntil([hwnd] { return !StillListed(hwnd); }, kTerminateWaitSeconds)) {
    return;
  }
  // Nothing asks a compositor to drop a client's connection: the process is killed instead.
  if (StillListed(hwnd)) kill(pid, SIGKILL);
}

}  // namespace

int AskOnWayland(const BoxQuestion& question) {
  platform::layout::BoxKind kind;
  for (std::size_t i = 0; i < question.choices.size(); ++i) {
    const BoxChoice& choice = question.choices[i];
    kind.buttons.push_back({choice.label, choice.answer + kCarried});
    if (choice.answer == question.defaultAnswer) kind.defaultButton = i;
  }
  kind.escapeAnswer = question.escapeAnswer + kCarried;
  int answer =
      platform::wayland::Desktop().AskInBox(question.text, "Task List", MB_ICONEXCLAMATION, kind);
  return answer - kCarried;
}

void EndTaskOnWayland(const ListedWindow& window) {
  HWND hwnd = window.hwnd;
  auto gone = [hwnd] { return !StillListed(hwnd); };
  AskToClose(hwnd);
  if (WaitUntil(gone, kCloseWaitSeconds)) return;
  CloseOutcome outcome = CloseOutcome::NotClosed;
  if (!Ends(ProcessOf(hwnd))) {
    AskOnWayland(CannotEndNotice(window.title, outcome));
    return;
  }
  if (AskOnWayland(EndQuestion(window.title, outcome)) != kEndProgram) return;
  // The window may have closed while the person read the question; its process is asked
  // for again, as the window's own.
  pid_t pid = ProcessOf(hwnd);
  if (!gone() && Ends(pid)) EndProcess(pid, hwnd);
}

}  // namespace tasklist

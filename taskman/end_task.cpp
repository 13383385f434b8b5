#include "taskman/end_task.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <chrono>
#include <string>

#include "taskman/window_requests.h"

namespace tasklist {

namespace {

// Waits until the window is no longer shown, the task list's own windows answering meanwhile;
// false when it is still shown after the given time.
bool WaitUntilGone(Display* display, Window window, bool manager, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (StillShown(display, window, manager)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Fl::wait(0.05);
  }
  return true;
}

bool PersonAgreesToEnd(const std::string& title, bool asked) {
  const char* reason = asked ? "does not respond" : "cannot be asked to close";
  fl_message_title("Task List");
  // fl_choice numbers its buttons from the left: 0 Cancel, 1 End Program.
  return fl_choice("\"%s\" %s.\n\nEnd the program? Work not saved in it is lost.", "Cancel",
                   "End Program", nullptr, title.c_str(), reason) == 1;
}

}  // namespace

void EndTaskOf(Display* display, const TaskWindow& window, bool manager) {
  bool asked = AskToClose(display, window.id);
  if (asked && WaitUntilGone(display, window.id, manager, kCloseWaitSeconds)) return;
  if (!StillShown(display, window.id, manager)) return;
  if (!PersonAgreesToEnd(window.title, asked)) return;
  if (TerminateProcess(display, window.id) &&
      WaitUntilGone(display, window.id, manager, kTerminateWaitSeconds)) {
    return;
  }
  DisconnectClient(display, window.id);
}

}  // namespace tasklist

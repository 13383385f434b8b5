/*
 * Closes a window in stages: a request to close with a ping, a question to the person, a signal to
 * the process and finally a disconnect of its X client. A later stage is reached only when the
 * earlier ones did not settle the matter. Waiting is done by polling the window while FLTK handles
 * events. Whether the window is still shown is tested again after the question and before the
 * disconnect, since it can close at any moment.
 */
#include "taskman/end_task.h"

#include <FL/Fl.H>

#include <chrono>
#include <string>

#include "taskman/ping_answer.h"
#include "taskman/question_box.h"
#include "taskman/window_requests.h"

namespace tasklist {

namespace {

using Asked = CloseOutcome;

using Clock = std::chrono::steady_clock;

// The steady clock does not follow changes to the system time, so setting the clock neither cuts a
// wait short nor prolongs it.
Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits until the window is no longer shown, the task list's own windows answering meanwhile;
// false when it is still shown after the given time.
bool WaitUntilGone(Display* display, Window window, bool manager, double seconds) {
  Clock::time_point deadline = After(seconds);
  while (StillShown(display, window, manager)) {
    if (Clock::now() >= deadline) return false;
    // Handles pending events and returns after at most about 50 ms without any, which sets how
    // often the window is checked again.
    Fl::wait(0.05);
  }
  return true;
}

Asked AskAndWait(Display* display, Window window, bool manager, Time time) {
  if (!AskToClose(display, window)) return Asked::CannotAsk;
  PingAnswer ping(display, window, time);
  // Whether the ping could be sent decides both how long to wait and what running out of time
  // means: NotResponding with a ping, NotClosed without.
  Clock::time_point deadline = After(ping.Sent() ? kPingAnswerSeconds : kCloseWaitSeconds);
  // The window is looked at before the ping, so one that has closed counts as Closed even if its
  // program also answered.
  while (StillShown(display, window, manager)) {
    if (ping.Answered()) return Asked::Answers;
    if (Clock::now() >= deadline) return ping.Sent() ? Asked::NotResponding : Asked::NotClosed;
    Fl::wait(0.05);
  }
  return Asked::Closed;
}

bool PersonAgreesToEnd(const std::string& title, Asked asked, const Rect& listPlace) {
  return AskInBox(EndQuestion(title, asked), listPlace) == kEndProgram;
}

void EndProgram(Display* display, Window window, bool manager) {
  // When no process could be signalled, the wait is skipped and the disconnect follows directly.
  if (TerminateProcess(display, window) &&
      WaitUntilGone(display, window, manager, kTerminateWaitSeconds)) {
    return;
  }
  if (StillShown(display, window, manager)) DisconnectClient(display, window);
}

}  // namespace

void EndTaskOf(Display* display, const TaskWindow& window, bool manager, Time time,
               const Rect& listPlace) {
  Asked asked = AskAndWait(display, window.id, manager, time);
  if (!OffersToEnd(asked)) return;
  if (!PersonAgreesToEnd(window.title, asked, listPlace)) return;
  // The window may have closed while the person read the question.
  if (StillShown(display, window.id, manager)) EndProgram(display, window.id, manager);
}

}  // namespace tasklist

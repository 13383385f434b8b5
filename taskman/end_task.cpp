#include "taskman/end_task.h"

#include <FL/Fl.H>

#include <chrono>
#include <string>

#include "taskman/ping_answer.h"
#include "taskman/question_box.h"
#include "taskman/window_requests.h"

namespace tasklist {

namespace {

enum class Asked {
  Closed,         // the window went
  Answers,        // the program answered the ping: it stays by its own choice, or is closing
  NotResponding,  // no answer to the ping
  NotClosed,      // no ping, and the window is still there
  CannotAsk,      // the window takes no request to close
};

using Clock = std::chrono::steady_clock;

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
    Fl::wait(0.05);
  }
  return true;
}

Asked AskAndWait(Display* display, Window window, bool manager, Time time) {
  if (!AskToClose(display, window)) return Asked::CannotAsk;
  PingAnswer ping(display, window, time);
  Clock::time_point deadline = After(ping.Sent() ? kPingAnswerSeconds : kCloseWaitSeconds);
  while (StillShown(display, window, manager)) {
    if (ping.Answered()) return Asked::Answers;
    if (Clock::now() >= deadline) return ping.Sent() ? Asked::NotResponding : Asked::NotClosed;
    Fl::wait(0.05);
  }
  return Asked::Closed;
}

constexpr int kKeep = 0, kEnd = 1;

bool PersonAgreesToEnd(const std::string& title, Asked asked, const Rect& listPlace) {
  std::string why = asked == Asked::NotResponding ? "does not respond."
                    : asked == Asked::NotClosed   ? "has not closed."
                                                  : "cannot be asked to close.";
  BoxQuestion question{
      "\"" + title + "\" " + why + "\n\nEnd the program? Work not saved in it is lost.",
      {{"&End Program", kEnd}, {"Cancel", kKeep}},
      kKeep,
      kKeep};
  return AskInBox(question, listPlace) == kEnd;
}

void EndProgram(Display* display, Window window, bool manager) {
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
  if (asked == Asked::Closed || asked == Asked::Answers) return;
  if (!PersonAgreesToEnd(window.title, asked, listPlace)) return;
  // The window may have closed while the person read the question.
  if (StillShown(display, window.id, manager)) EndProgram(display, window.id, manager);
}

}  // namespace tasklist

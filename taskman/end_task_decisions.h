// What End Task decides once a window was asked to close, and what it asks the person then:
// the same on every desktop, whatever it asks the window and its program with.
#pragma once

#include <string>
#include <vector>

namespace tasklist {

// How long a program that takes part in a ping has to answer before it counts as not
// responding; how long a window of a program that cannot be pinged has to close before the
// person is asked; and how long a program given SIGTERM has before it is ended by force.
constexpr double kPingAnswerSeconds = 5.0;
constexpr double kCloseWaitSeconds = 10.0;
constexpr double kTerminateWaitSeconds = 2.0;

enum class CloseOutcome {
  Closed,         // the window went
  Answers,        // the program answered the ping: it stays by its own choice, or is closing
  NotResponding,  // no answer to the ping
  NotClosed,      // no ping, and the window is still there
  CannotAsk,      // the window takes no request to close
};

// Whether the person is offered to end the program after that outcome.
bool OffersToEnd(CloseOutcome outcome);

struct BoxChoice {
  const char* label;  // "&" marks the letter that presses it with Alt
  int answer;
};

struct BoxQuestion {
  std::string text;
  std::vector<BoxChoice> choices;  // left to right
  int defaultAnswer;               // the button Enter presses, which has the keyboard
  int escapeAnswer;                // Escape, and the window's close button
};

constexpr int kKeepProgram = 0, kEndProgram = 1;

// Whether to end the program of the window titled so: End Program or Cancel, Cancel the
// default and Escape's answer.
BoxQuestion EndQuestion(const std::string& title, CloseOutcome outcome);

// Told instead of the question when nothing names the window's process: the window stays.
BoxQuestion CannotEndNotice(const std::string& title, CloseOutcome outcome);

}  // namespace tasklist

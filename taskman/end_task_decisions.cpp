/*
 * Both builders open with the sentence Why makes from the outcome, and they differ in whether
 * ending the program is one of the choices.
 */
#include "taskman/end_task_decisions.h"

namespace tasklist {

namespace {

// Closed and Answers would fall into the last branch too, so call this only for outcomes that
// OffersToEnd accepts.
std::string Why(const std::string& title, CloseOutcome outcome) {
  std::string why = outcome == CloseOutcome::NotResponding ? "does not respond."
                    : outcome == CloseOutcome::NotClosed   ? "has not closed."
                                                           : "cannot be asked to close.";
  return "\"" + title + "\" " + why;
}

}  // namespace

bool OffersToEnd(CloseOutcome outcome) {
  return outcome != CloseOutcome::Closed && outcome != CloseOutcome::Answers;
}

BoxQuestion EndQuestion(const std::string& title, CloseOutcome outcome) {
  return {Why(title, outcome) + "\n\nEnd the program? Work not saved in it is lost.",
          {{"&End Program", kEndProgram}, {"Cancel", kKeepProgram}},
          kKeepProgram,
          kKeepProgram};
}

// The single button gives kKeepProgram, so a caller that compares the answer with kEndProgram ends
// nothing.
BoxQuestion CannotEndNotice(const std::string& title, CloseOutcome outcome) {
  return {Why(title, outcome) +
              "\n\nThe desktop does not tell which program it belongs to: it cannot be ended "
              "from here.",
          {{"OK", kKeepProgram}},
          kKeepProgram,
          kKeepProgram};
}

}  // namespace tasklist

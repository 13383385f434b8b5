// What End Task asks after a window was asked to close, on every desktop.
#include <gtest/gtest.h>

#include "taskman/end_task_decisions.h"

namespace {

using namespace tasklist;

TEST(EndTaskDecisions, OnlyAWindowThatStaysWithoutAnAnswerIsOfferedToBeEnded) {
  struct Case {
    CloseOutcome outcome;
    bool offered;
    // First sentence of the question, with the window's title in quotes; empty where no question
    // is put.
    const char* why;
  } const kCases[] = {
      {CloseOutcome::Closed, false, ""},
      {CloseOutcome::Answers, false, ""},
      {CloseOutcome::NotResponding, true, "\"a@b: ~\" does not respond."},
      {CloseOutcome::NotClosed, true, "\"a@b: ~\" has not closed."},
      {CloseOutcome::CannotAsk, true, "\"a@b: ~\" cannot be asked to close."},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(OffersToEnd(c.outcome), c.offered) << c.why;
    // The two outcomes that need no question stop here, so EndQuestion is called just for an
    // outcome that is offered.
    if (!c.offered) continue;
    BoxQuestion question = EndQuestion("a@b: ~", c.outcome);
    EXPECT_EQ(question.text,
              std::string(c.why) + "\n\nEnd the program? Work not saved in it is lost.");
    ASSERT_EQ(question.choices.size(), 2u);
    EXPECT_STREQ(question.choices[0].label, "&End Program");
    EXPECT_EQ(question.choices[0].answer, kEndProgram);
    // Enter, Escape and the close button keep the program.
    EXPECT_EQ(question.defaultAnswer, kKeepProgram);
    EXPECT_EQ(question.escapeAnswer, kKeepProgram);
  }
}

TEST(EndTaskDecisions, WithoutAProcessTheNoticeEndsNothing) {
  BoxQuestion notice = CannotEndNotice("stubborn", CloseOutcome::NotClosed);
  // rfind with position 0 can match at the very start alone, so this checks a prefix and leaves
  // the wording after it free.
  EXPECT_EQ(notice.text.rfind("\"stubborn\" has not closed.\n\n", 0), 0u) << notice.text;
  ASSERT_EQ(notice.choices.size(), 1u);
  // The single choice must not carry the ending answer, since there is no process here to end.
  EXPECT_NE(notice.choices[0].answer, kEndProgram);
}

}  // namespace

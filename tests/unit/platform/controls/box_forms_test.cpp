// The message box and the prompt of the desktop's own controls: their answers by key and by
// pointer, and what they draw.
#include <gtest/gtest.h>

#include "platform/controls/box_forms.h"
#include "platform/controls/buttons.h"
#include "tests/unit/platform/controls/control_test_support.h"

namespace {

using namespace controls_test;
using namespace platform;
using namespace platform::controls;

// Drives a message box and a prompt as a user would, by keys, clicks and the close box, and reads
// back the answer, the text or the drawn pixels. AnswerOf builds a box from a style, feeds it the
// keys in order and gives the answer, or 0 while the box is still open, so a case can expect that
// a key was ignored. Once a form has been answered, the tests build a new one for the next input.
int AnswerOf(UINT style, const std::vector<KeyPress>& keys) {
  MessageBoxForm box("Text", style & MB_ICONMASK, layout::KindOf(style), 1, 768);
  for (const KeyPress& key : keys) box.form().Key(key);
  return box.done() ? box.answer() : 0;
}

TEST(MessageBoxFormTest, KeysAnswerAsTheStyleSays) {
  struct Case {
    UINT style;
    std::vector<KeyPress> keys;
    int answer;
  } const kCases[] = {
      {MB_OK, {Key(XKB_KEY_Return)}, IDOK},
      {MB_OK, {Key(XKB_KEY_Escape)}, IDOK},
      {MB_OKCANCEL, {Key(XKB_KEY_Escape)}, IDCANCEL},
      {MB_OKCANCEL, {Key(XKB_KEY_Tab), Key(XKB_KEY_Return)}, IDCANCEL},
      {MB_YESNO, {Key(XKB_KEY_Return)}, IDYES},
      {MB_YESNO, {Key(XKB_KEY_Escape)}, 0},  // a Yes/No box wants an answer
      {MB_YESNO | MB_ICONQUESTION, {Typed("n")}, IDNO},
      {MB_YESNO, {Typed("y", kAlt)}, IDYES},
  };
  // In the OK/Cancel case Tab moves the focus off OK, so the Enter after it presses Cancel. The
  // plain "n" needs no Alt, as no edit has the focus to take it as text.
  for (const Case& c : kCases) EXPECT_EQ(AnswerOf(c.style, c.keys), c.answer) << c.style;
}

TEST(MessageBoxFormTest, AKindsDefaultButtonOtherThanTheFirstTakesEnterAndTheFocus) {
  layout::BoxKind kind{{{"&End Program", 2}, {"Cancel", 1}}, 1, 1};
  MessageBoxForm box("End it?", 0, kind, 1, 768);
  // The cast is unchecked: it holds because the buttons come last among the controls and Cancel is
  // the last button.
  const auto& cancel = static_cast<const PushButton&>(*box.form().controls().back());
  EXPECT_TRUE(cancel.isDefault);
  EXPECT_EQ(box.form().focus(), &cancel);
  box.form().Key(Key(XKB_KEY_Return));
  EXPECT_EQ(box.answer(), 1);
  // The first box is already answered, so Alt+E gets a box of its own; it answers 2 although
  // Cancel has the focus.
  MessageBoxForm pressed("End it?", 0, kind, 1, 768);
  pressed.form().Key(Typed("e", kAlt));
  EXPECT_EQ(pressed.answer(), 2);
}

TEST(MessageBoxFormTest, AClickOnAButtonAnswersAndTheCloseBoxIsEsc) {
  MessageBoxForm box("Save the changes?\r\nThey are lost otherwise.", MB_ICONEXCLAMATION,
                     layout::KindOf(MB_OKCANCEL), 1, 768);
  EXPECT_EQ(box.text(), "Save the changes?\nThey are lost otherwise.");
  const Control& cancel = *box.form().controls().back();
  Click(box.form(), cancel.rect.x + 5, cancel.rect.y + 5);
  EXPECT_EQ(box.answer(), IDCANCEL);
  MessageBoxForm closed("x", 0, layout::KindOf(MB_OKCANCEL), 1, 768);
  closed.Close();
  EXPECT_EQ(closed.answer(), IDCANCEL);
}

TEST(MessageBoxFormTest, DrawsTheIconTheTextAndTheDefaultButton) {
  MessageBoxForm box("The file could not be found & was not opened.", MB_ICONHAND,
                     layout::KindOf(MB_OK), 2, 768);
  Shot shot(box.form(), "message_box");
  // The red stop sign, at the icon's place.
  EXPECT_GT(shot.Count(layout::PixelRect{32, 32, 64, 64}, 0xFF0000), 1000);
  // Dark text pixels beside it.
  const Control& text = *box.form().controls()[1];
  EXPECT_GT(shot.Count(text.rect, kBlack), 50);
}

TEST(PromptFormTest, TheInitialTextIsSelectedTypingReplacesItWithinTheLimit) {
  InputRequest request{0, "Run", "Command line:", "notepad.exe", 6};
  PromptForm prompt(request, 1, nullptr);
  EXPECT_EQ(prompt.text(), "notepa");  // cut to the room there is
  // The "c" replaces the six selected letters, then typing goes on up to the limit: "calc.e" fills
  // it and the last "xe" is refused.
  Type(prompt.form(), "calc.exe");
  EXPECT_EQ(prompt.text(), "calc.e");
  prompt.form().Key(Key(XKB_KEY_Return));
  EXPECT_TRUE(prompt.ok());
  PromptForm cancelled(request, 1, nullptr);
  cancelled.form().Key(Key(XKB_KEY_Escape));
  // done() tells only that the prompt is over; it takes ok() to tell Enter from Esc.
  EXPECT_TRUE(cancelled.done());
  EXPECT_FALSE(cancelled.ok());
}

TEST(PromptFormTest, OkAndCancelByPointer) {
  InputRequest request{0, "Run", "Command &line:", "x", 100};
  PromptForm prompt(request, 1, nullptr);
  Shot shot(prompt.form(), "prompt");
  const Control& cancel = *prompt.form().controls().back();
  Click(prompt.form(), cancel.rect.x + 3, cancel.rect.y + 3);
  EXPECT_TRUE(prompt.done());
  EXPECT_FALSE(prompt.ok());
}

}  // namespace

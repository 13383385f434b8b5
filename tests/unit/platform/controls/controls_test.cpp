// The desktop's own controls: an edit's caret, selection and clipboard, a list's selection and
// scrolling, the form's focus, mnemonics, Enter and Esc, and what they draw.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/buttons.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static_texts.h"
#include "tests/unit/platform/controls/control_test_support.h"

namespace {

using namespace controls_test;
using namespace platform::controls;

// A form as a dialog has one: a label naming an edit, a check box, a list, two buttons.
class FormTest : public ::testing::Test {
 protected:
  FormTest() : form(300, 200, 13) {
    auto label = std::make_unique<Label>();
    label->text = "&Name:";
    label->rect = {10, 10, 60, 16};
    form.Add(std::move(label));
    auto field = std::make_unique<EditField>();
    field->rect = {80, 8, 120, 20};
    field->clipboard = &clipboard;
    field->changed = [this] { ++changes; };
    edit = &form.Add(std::move(field));
    auto box = std::make_unique<CheckBox>();
    box->text = "&Keep";
    box->rect = {10, 40, 100, 18};
    box->pressed = [this] { pressed += "keep "; };
    check = &form.Add(std::move(box));
    auto rows = std::make_unique<ListBox>();
    rows->rect = {10, 64, 190, 60};
    rows->selected = [this](int row) { pressed += "row" + std::to_string(row) + " "; };
    rows->activated = [this](int row) { pressed += "open" + std::to_string(row) + " "; };
    list = &form.Add(std::move(rows));
    browse = &AddButton("&Browse", {210, 40, 80, 24}, false);
    ok = &AddButton("OK", {210, 140, 80, 24}, true);
    form.escape = [this] { pressed += "esc "; };
  }

  PushButton& AddButton(const char* text, PixelRect at, bool isDefault) {
    auto button = std::make_unique<PushButton>();
    button->text = text;
    button->rect = at;
    button->isDefault = isDefault;
    button->pressed = [this, text] { pressed += std::string(text) + " "; };
    return form.Add(std::move(button));
  }

  Form form;
  TestClipboard clipboard;
  EditField* edit;
  CheckBox* check;
  ListBox* list;
  PushButton* browse;
  PushButton* ok;
  std::string pressed;
  int changes = 0;
};

TEST_F(FormTest, TabMovesThroughWhatTakesTheFocusAndWrapsBothWays) {
  EXPECT_EQ(form.focus(), edit);  // the label is passed over
  Control* order[] = {check, list, browse, ok, edit};
  for (Control* next : order) {
    form.Key(Key(XKB_KEY_Tab));
    EXPECT_EQ(form.focus(), next);
  }
  form.Key(Key(XKB_KEY_ISO_Left_Tab, kShift));
  EXPECT_EQ(form.focus(), ok);
}

TEST_F(FormTest, MnemonicsPressButtonsAndALabelNamesTheControlAfterIt) {
  form.SetFocus(check);
  form.Key(Typed("b"));  // alone, outside an edit
  EXPECT_EQ(pressed, "&Browse ");
  EXPECT_EQ(form.focus(), check);  // the focus stays, so that Enter still means OK
  form.Key(Typed("n", kAlt));
  EXPECT_EQ(form.focus(), edit);
  form.Key(Typed("k"));  // in the edit a letter is text
  EXPECT_EQ(edit->text(), "k");
  form.Key(Typed("k", kAlt));
  EXPECT_EQ(pressed, "&Browse keep ");
}

TEST_F(FormTest, EnterPressesTheFocusedPushButtonOrTheDefaultAndEscCancels) {
  form.Key(Key(XKB_KEY_Return));
  form.SetFocus(browse);
  form.Key(Key(XKB_KEY_KP_Enter));
  form.SetFocus(check);  // a check box is no push button: Enter is the default one's
  form.Key(Key(XKB_KEY_Return));
  form.Key(Key(XKB_KEY_space));  // Space presses the focused button or box
  form.Key(Key(XKB_KEY_Escape));
  EXPECT_EQ(pressed, "OK &Browse OK keep esc ");
}

TEST_F(FormTest, TheEditKeepsCaretSelectionAndLimit) {
  Type(form, "hello");
  EXPECT_EQ(edit->caret(), 5u);
  form.Key(Key(XKB_KEY_Left, kShift));
  form.Key(Key(XKB_KEY_Left, kShift));
  EXPECT_EQ(edit->Selected(), "lo");
  form.Key(Typed("p"));  // replaces the selection
  EXPECT_EQ(edit->text(), "help");
  form.Key(Key(XKB_KEY_Home));
  form.Key(Key(XKB_KEY_Delete));
  form.Key(Typed("\xc3\xa9"));  // a two-byte letter, removed whole by Backspace
  EXPECT_EQ(edit->text(),
            "\xc3\xa9"
            "elp");
  form.Key(Key(XKB_KEY_BackSpace));
  EXPECT_EQ(edit->text(), "elp");
  edit->limit = 5;
  Type(form, "abcdef");
  EXPECT_EQ(edit->text(), "abelp");
  EXPECT_EQ(changes, 11);  // every change told; the keys the limit refused changed nothing
}

TEST_F(FormTest, CopyCutAndPasteGoThroughTheClipboardWithoutLineBreaks) {
  Type(form, "one two");
  form.Key(Key(XKB_KEY_a, kCtrl));
  form.Key(Key(XKB_KEY_c, kCtrl));
  EXPECT_EQ(clipboard.held, "one two");
  form.Key(Key(XKB_KEY_End));
  form.Key(Key(XKB_KEY_v, kCtrl));
  EXPECT_EQ(edit->text(), "one twoone two");
  form.Key(Key(XKB_KEY_Home, kShift));
  form.Key(Key(XKB_KEY_x, kCtrl));
  EXPECT_EQ(edit->text(), "");
  clipboard.held = "a\r\nb\tc\x1b";
  form.Key(Key(XKB_KEY_Insert, kShift));
  EXPECT_EQ(edit->text(), "ab c");
}

TEST_F(FormTest, ThePointerPlacesTheCaretDragsASelectionAndADoubleClickSelectsAll) {
  edit->SetText("pointer");
  form.SetFocus(check);
  Click(form, 81, 18);  // before the first letter
  EXPECT_EQ(form.focus(), edit);
  EXPECT_EQ(edit->caret(), 0u);
  form.Pointer(Press(81, 18));
  form.Pointer(Motion(199, 18));  // dragged past the end
  form.Pointer(Release(199, 18));
  EXPECT_EQ(edit->Selected(), "pointer");
  Click(form, 199, 18);
  EXPECT_EQ(edit->Selected(), "");
  form.Pointer(Press(100, 18, 2));
  EXPECT_EQ(edit->Selected(), "pointer");
}

TEST_F(FormTest, AButtonIsPressedOnlyWhenReleasedOverIt) {
  form.Pointer(Press(220, 50));
  form.Pointer(Motion(5, 5));
  form.Pointer(Release(5, 5));
  EXPECT_EQ(pressed, "");
  EXPECT_EQ(form.focus(), browse);
  Click(form, 220, 50);
  EXPECT_EQ(pressed, "&Browse ");
}

TEST_F(FormTest, TheListSelectsScrollsAndFindsRowsByTheirFirstLetter) {
  list->SetRows({"alpha", "beta", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"});
  int visible = list->VisibleRows();
  ASSERT_LT(visible, 8);
  form.SetFocus(list);
  form.Key(Key(XKB_KEY_Down));
  form.Key(Key(XKB_KEY_End));
  EXPECT_EQ(list->selection(), 7);
  EXPECT_EQ(list->top(), 8 - visible);  // scrolled to keep the selection in view
  form.Key(Typed("b"));                 // next row with b, from the end round to the start
  form.Key(Typed("B"));
  form.Key(Typed("d"));  // a letter in a list never presses "&Browse"
  EXPECT_EQ(list->selection(), 4);
  EXPECT_EQ(pressed, "row0 row7 row1 row2 row4 ");
  form.Pointer(Wheel(50, 70, -10));
  EXPECT_EQ(list->top(), 0);
  pressed.clear();
  int second = list->rect.y + 2 + list->RowHeight() + 1;
  Click(form, 20, second);
  Click(form, 20, second, 2);
  EXPECT_EQ(pressed, "row1 open1 ");
}

TEST_F(FormTest, DrawsTheDefaultOutlineTheCaretAndTheSelection) {
  edit->SetText("selected");
  {
    Shot shot(form, "form_caret");
    EXPECT_EQ(shot.At(ok->rect.x, ok->rect.y + 5), kBlack);          // the default's outline
    EXPECT_NE(shot.At(browse->rect.x, browse->rect.y + 5), kBlack);  // none on another
    int caretX = 0;
    for (int x = edit->rect.x + 3; x < edit->rect.Right() - 2; ++x) {
      if (shot.At(x, edit->rect.y + 10) == kBlack && shot.At(x, edit->rect.y + 4) == kBlack)
        caretX = x;
    }
    EXPECT_GT(caretX, edit->rect.x + 20);  // after the text
    EXPECT_EQ(shot.Count(edit->rect, kNavy), 0);
  }
  edit->SelectAll();
  check->checked = true;
  Shot shot(form, "form_selection");
  EXPECT_GT(shot.Count(edit->rect, kNavy), 100);
  EXPECT_GT(shot.Count(PixelRect{check->rect.x, check->rect.y, 13, 18}, kBlack), 5);
}

}  // namespace

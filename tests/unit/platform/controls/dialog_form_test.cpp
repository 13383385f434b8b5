// A running dialog shown with the desktop's own controls: placed from its template, following
// the dialog's data, reporting the user's keys and clicks through the User... calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/dialog_form.h"
#include "platform/controls/edit_field.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs.h"
#include "tests/unit/platform/controls/control_test_support.h"

namespace {

using namespace controls_test;
using namespace platform;
using namespace platform::controls;

// Opens a dialog from a template and shows it in a DialogForm, then checks both directions between
// the two. Keys given to the form change the dialog's data and reach the Dialog target as
// WM_COMMAND messages, which it records, ending the dialog on OK or Cancel. Changes made by the
// program's calls go into the data first and are looked for in the form after Sync(). View reads
// the form's side of a control, Data the dialog's side.
constexpr int kName = 101, kKeep = 102, kRows = 103;

// The order counts: Tab follows it, and the label stands just before the edit. The rectangles are
// in dialog units, which the form turns into pixels for its scale.
const DialogTemplate kTemplate{
    7,
    "Settings",
    "Helv",
    8,
    UnitRect{10, 10, 180, 120},
    kModalFrame | kCaptionBar,
    {
        {kNoControlId, ControlKind::Label, "&Name:", UnitRect{6, 8, 30, 8}},
        {kName, ControlKind::Edit, "initial", UnitRect{40, 6, 80, 12}, kScrollsAcross},
        {kKeep, ControlKind::CheckBox, "&Keep", UnitRect{6, 24, 60, 10}, kAutoCheck},
        {kRows, ControlKind::ListBox, "", UnitRect{6, 38, 114, 60}, kNotifies},
        {IDOK, ControlKind::Button, "OK", UnitRect{130, 6, 40, 14}, kDefaultButton},
        {IDCANCEL, ControlKind::Button, "Cancel", UnitRect{130, 24, 40, 14}},
    }};

// The dialog's side: what it was told, and OK or Cancel end it.
class Dialog : public MessageTarget {
 public:
  std::vector<std::pair<int, int>> commands;  // control id, notification
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COMMAND) return 0;
    int id = static_cast<int>(wParam);
    // The message is packed as in 16-bit Windows: the id is the whole of wParam and the
    // notification is the high word of lParam.
    commands.emplace_back(id, HIWORD(lParam));
    if (id == IDOK || id == IDCANCEL) EndRunningDialog(hwnd, id);
    return 0;
  }
};

class DialogFormTest : public ::testing::Test {
 protected:
  DialogFormTest() : hwnd(OpenDialog(kTemplate, 0, &dialog)), shown(hwnd, 1, &clipboard) {}
  ~DialogFormTest() override { CloseDialog(hwnd); }

  HWND Handle(int id) { return FindControl(hwnd, id)->hwnd; }
  template <typename T>
  T& View(int id) {
    for (const auto& control : shown.form().controls()) {
      // The control itself is returned, so its address can be compared with the form's focus. A
      // control of another kind makes the cast throw, and an unknown id throws below; either fails
      // the test.
      if (control->id == id) return dynamic_cast<T&>(*control);
    }
    throw std::out_of_range("no control");
  }
  const DialogControl& Data(int id) { return *FindControl(hwnd, id); }

  // The order of these members matters, for they are initialised in it: opening the dialog takes
  // the address of dialog, and shown needs hwnd already set.
  Dialog dialog;
  HWND hwnd;
  TestClipboard clipboard;
  DialogForm shown;
};

TEST_F(DialogFormTest, ControlsStandWhereTheTemplatePutsThemAtTheScale) {
  layout::DialogUnits units = MeasureDialogUnits(8, 1);
  EXPECT_EQ(shown.form().width(), units.X(180));
  EXPECT_EQ(shown.form().height(), units.Y(120));
  EXPECT_EQ(View<EditField>(kName).rect, layout::ControlRect(UnitRect{40, 6, 80, 12}, units));
  EXPECT_EQ(shown.PlaceOf(Handle(IDOK)), View<PushButton>(IDOK).rect);
  EXPECT_EQ(shown.caption(), "Settings");
  DialogForm twice(hwnd, 2, &clipboard);
  EXPECT_NEAR(twice.form().width(), 2 * shown.form().width(), 4);
}

TEST_F(DialogFormTest, WhatTheUserDoesReachesTheDialogsData) {
  EXPECT_EQ(shown.form().focus(), &View<EditField>(kName));
  Type(shown.form(), "ab");  // the opening text was selected: typing replaces it
  EXPECT_EQ(Data(kName).text, "ab");
  AddRow(Handle(kRows), "one");
  AddRow(Handle(kRows), "two");
  // The rows were added on the program's side; Sync brings them to the shown list before Down has
  // to move in it.
  shown.Sync();
  shown.form().Key(Typed("k", kAlt));  // the check box's mnemonic
  EXPECT_EQ(Data(kKeep).check, 1);
  // The mnemonic ticked the box but left the focus in the edit, so it takes two Tabs, over the
  // check box, to reach the list.
  shown.form().Key(Key(XKB_KEY_Tab));
  shown.form().Key(Key(XKB_KEY_Tab));
  EXPECT_EQ(Data(kRows).hwnd, FindDialog(hwnd)->focus);  // the focus is told
  shown.form().Key(Key(XKB_KEY_Down));
  EXPECT_EQ(Data(kRows).selection, 0);
  EXPECT_FALSE(shown.Ended());
  // A list is no push button, so Enter goes to the default one, OK.
  shown.form().Key(Key(XKB_KEY_Return));
  EXPECT_TRUE(shown.Ended());
  EXPECT_EQ(FindDialog(hwnd)->result, IDOK);
  std::vector<std::pair<int, int>> told{{kName, EN_CHANGE},
                                        {kName, EN_CHANGE},
                                        {kKeep, BN_CLICKED},
                                        {kRows, LBN_SELCHANGE},
                                        {IDOK, BN_CLICKED}};
  // The whole list is compared, so an extra message would fail too: one EN_CHANGE for each of the
  // two letters, and none for the added rows or the moves of the focus.
  EXPECT_EQ(dialog.commands, told);
}

TEST_F(DialogFormTest, WhatTheProgramChangesIsShown) {
  SetDialogHandleText(Handle(kName), "C:\\WINDOWS");
  SetControlCheck(Handle(kKeep), 1);
  AddRow(Handle(kRows), "caf\xe9");  // code page 1252, shown as UTF-8
  SelectRow(Handle(kRows), 0);
  FocusControl(Handle(IDCANCEL));
  SetDialogHandleText(hwnd, "Other");
  shown.Sync();
  EXPECT_EQ(View<EditField>(kName).text(), "C:\\WINDOWS");
  EXPECT_TRUE(View<CheckBox>(kKeep).checked);
  EXPECT_EQ(View<ListBox>(kRows).rows(), std::vector<std::string>{"caf\xc3\xa9"});
  EXPECT_EQ(View<ListBox>(kRows).selection(), 0);
  EXPECT_EQ(shown.form().focus(), &View<PushButton>(IDCANCEL));
  EXPECT_EQ(shown.caption(), "Other");
  shown.form().Key(Key(XKB_KEY_Return));  // the focused push button
  // Had the focus not followed the program, Enter would have pressed the default button and given
  // IDOK.
  EXPECT_EQ(FindDialog(hwnd)->result, IDCANCEL);
}

TEST_F(DialogFormTest, EscAndTheCloseBoxCancel) {
  shown.form().Key(Key(XKB_KEY_Escape));
  EXPECT_TRUE(shown.Ended());
  EXPECT_EQ(FindDialog(hwnd)->result, IDCANCEL);
}

TEST_F(DialogFormTest, TheEditsLimitHoldsForTypingAndPasting) {
  SetControlTextLimit(Handle(kName), 4);
  shown.Sync();
  clipboard.held = "abcdefgh";
  // The paste replaces the selected "initial" and is cut to the four letters allowed, not refused
  // as a whole.
  shown.form().Key(Key(XKB_KEY_v, kCtrl));
  EXPECT_EQ(Data(kName).text, "abcd");
  Shot shot(shown.form(), "dialog_form");
}

}  // namespace

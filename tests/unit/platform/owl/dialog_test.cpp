// Dialogs of the platform layer: the modal run, the transfer buffer, WM_INITDIALOG and
// WM_CTLCOLOR, notifications by control id, the controls, and the keyboard's buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/str.h"
#include "platform/desktop_state.h"
#include "platform/owl/owl.h"
#include "tests/unit/support/dialog_fixture.h"

namespace {

using platform::sim::DialogController;

// Controls of the preferences template that the tests borrow.
constexpr int kTemplate = 120;
constexpr int kCheck = 103;
constexpr int kShortEdit = 118;
constexpr int kLongEdit = 121;
constexpr int kButton = 122;

// Every test runs its dialogs through this one application object. A function queued in
// sim.dialogScripts plays the user for one run, so a second run needs its own script. Each run of
// a known template leaves an entry in sim.dialogs, which the tests check once the dialog is gone.
class DialogRun : public DialogTest {
 protected:
  DialogRun() : app_(kAppName, 1, 0, "", SW_SHOWNORMAL) {}

  // Dialogs are handed over straight from new. No test deletes one or touches it after this
  // returns, so whatever a test wants from the dialog object must be copied out by the script or
  // through a pointer into the test.
  int Run(TDialog* dialog) { return app_.ExecDialog(dialog); }

  TApplication app_;
};

// Fields in an order unlike the template's, to show that creation order rules.
struct Record {
  // The members lie at offsets 0, 20 and 22 with no padding between them, in the order in which
  // RecordDialog creates its controls. Reordering either side alone would pair a control with
  // another's bytes.
  char viewer[20];
  uint16_t check;
  char count[4];
};

struct RecordDialog : TDialog {
  // An edit's length counts the terminator, so sizeof count, 4, leaves room for 3 characters. The
  // dialog keeps working on the caller's record during the run, so the record must outlive it.
  explicit RecordDialog(Record* record) : TDialog(nullptr, kTemplate) {
    new TEdit(this, kLongEdit, sizeof record->viewer);
    new TCheckBox(this, kCheck);
    new TEdit(this, kShortEdit, sizeof record->count);
    SetTransferBuffer(record);
  }
};

// Data goes both ways here: the record fills the controls before the script acts, and OK writes
// the controls back over it. The check box starts at 1 and comes back as 0, which shows that the
// second transfer happened.
TEST_F(DialogRun, TransferBufferFillsControlsInCreationOrderAndComesBackOnOk) {
  Record record{};
  copytext(record.viewer, "write.exe");
  record.check = 1;
  std::memcpy(record.count, "9999", 4);  // no terminator: only 3 characters are taken
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(kShortEdit, "12345");
    d.Check(kCheck, false);
    d.Press(IDOK);
  });

  EXPECT_EQ(Run(new RecordDialog(&record)), IDOK);

  ASSERT_EQ(sim.dialogs.size(), 1u);
  const auto& shown = sim.dialogs[0];
  // Shown gives a control as it stood when the dialog came up, before the script. That is why the
  // check box still reads 1 here although the script cleared it.
  EXPECT_EQ(shown.Shown(kLongEdit).text, "write.exe");
  EXPECT_EQ(shown.Shown(kCheck).check, 1);
  // The four 9s fill count to its last byte, which is also the record's last, so the transfer has
  // to stop by the edit's length and not by looking for a terminator.
  EXPECT_EQ(shown.Shown(kShortEdit).text, "999");
  EXPECT_STREQ(record.viewer, "write.exe");
  EXPECT_EQ(record.check, 0);
  EXPECT_STREQ(record.count, "123") << "typing stops at the edit's length";
}

TEST_F(DialogRun, CancelLeavesTheBufferUntouched) {
  Record record{};
  copytext(record.count, "3");
  // Comparing whole records byte by byte also catches a write behind a string's terminator, which
  // a string comparison would miss. It works because the record has no padding.
  Record before = record;
  sim.dialogScripts.push_back([](DialogController& d) {
    d.Type(kShortEdit, "7");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Run(new RecordDialog(&record)), IDCANCEL);
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Two ways to end without a button: the first run finds no script queued, the second has one that
// types and returns with the dialog still open. Both count as Cancel, so nothing is transferred.
TEST_F(DialogRun, RunWithoutScriptOrLeftOpenIsCancelled) {
  Record record{};
  EXPECT_EQ(Run(new RecordDialog(&record)), IDCANCEL);
  sim.dialogScripts.push_back([](DialogController& d) { d.Type(kShortEdit, "5"); });
  EXPECT_EQ(Run(new RecordDialog(&record)), IDCANCEL);
  EXPECT_STREQ(record.count, "");
  ASSERT_EQ(sim.dialogs.size(), 2u);
  EXPECT_EQ(sim.dialogs[1].result, IDCANCEL);
  // Closed gives the control as it stood at the end: the typed 5 was in the edit, yet the record's
  // count stayed empty.
  EXPECT_EQ(sim.dialogs[1].Closed(kShortEdit).text, "5");
}

// The failure shows as -1, which is neither IDOK nor IDCANCEL, and no run is recorded.
TEST_F(DialogRun, UnknownTemplateDoesNotRun) {
  EXPECT_EQ(Run(new TDialog(nullptr, 999)), -1);
  EXPECT_TRUE(sim.dialogs.empty());
}

TEST_F(DialogRun, HandlesLiveOnlyForTheRun) {
  HWND dialogHandle = 0, editHandle = 0;
  // The handles are only known while the dialog runs, so the script carries them out by reference
  // for the checks after the run.
  sim.dialogScripts.push_back([&](DialogController& d) {
    dialogHandle = d.Dialog();
    editHandle = d.Handle(kShortEdit);
    EXPECT_TRUE(IsWindow(editHandle));
    EXPECT_EQ(GetDlgItem(dialogHandle, kShortEdit), editHandle);
    d.Press(IDOK);
  });
  Record record{};
  Run(new RecordDialog(&record));
  EXPECT_FALSE(IsWindow(dialogHandle));
  EXPECT_FALSE(IsWindow(editHandle));
  // Stale entries in these shared tables would outlast the dialog and could be found by a later
  // run, so both must be empty again.
  EXPECT_TRUE(platform::state().dialogs.empty());
  EXPECT_TRUE(platform::state().dialogControls.empty());
}

// Sees the controls already filled by the base setup when its own initialisation runs.
struct InitDialog : RecordDialog {
  InitDialog(Record* record, std::string* seen) : RecordDialog(record), seen(seen) {}
  void WMInitDialog(TMessage& msg) override {
    // The base call comes first because it copies the transfer buffer into the controls. Read
    // before it, the edit would not yet hold the record's text.
    TDialog::WMInitDialog(msg);
    char text[20];
    GetWindowText(GetDlgItem(HWindow, kLongEdit), text, sizeof text);
    *seen = text;
    // Set after the base setup, this focus replaces the default one, which would be on the check
    // box.
    SetFocus(GetDlgItem(HWindow, kShortEdit));
  }
  // Points into the test, so the text read can be checked after the run without the dialog object.
  std::string* seen;
};

TEST_F(DialogRun, InitDialogRunsAfterTheBaseSetupAndMayMoveTheFocus) {
  Record record{};
  copytext(record.viewer, "write.exe");
  std::string seen;
  Run(new InitDialog(&record, &seen));
  EXPECT_EQ(seen, "write.exe");
  EXPECT_TRUE(sim.dialogs[0].Shown(kShortEdit).focused);
}

TEST_F(DialogRun, FocusStartsOnTheFirstControlThatTakesIt) {
  Run(new TDialog(nullptr, kTemplate));
  EXPECT_TRUE(sim.dialogs[0].Shown(kCheck).focused) << "labels and frames come before it";
}

struct ColorDialog : TDialog {
  ColorDialog() : TDialog(nullptr, kTemplate) {
    // One brush serves the dialog's whole life. It is still in use after the handler has returned
    // it, so only the destructor may delete it.
    brush = CreateSolidBrush(RGB(1, 2, 3));
    RespondTo(WM_CTLCOLOR, &ColorDialog::WMCtlColor);
  }
  ~ColorDialog() override { DeleteObject(brush); }
  void WMCtlColor(TMessage& msg) {
    // The high word of LParam names the part being coloured. Returning early leaves Result unset,
    // which counts as no answer, and the part keeps its default colours.
    if (msg.LP().Hi != CTLCOLOR_STATIC) return;
    // WParam carries the device context the control will paint with, so the text background is set
    // there, while the brush for the rest goes back as the result.
    SetBkColor(static_cast<HDC>(msg.WParam), RGB(4, 5, 6));
    msg.Result = brush;
  }
  HBRUSH brush;
};

TEST_F(DialogRun, CtlColorAnswersAreKeptPerPart) {
  Run(new ColorDialog);
  // A plain dialog follows to show that the answers belong to one dialog and do not carry over to
  // the next.
  Run(new TDialog(nullptr, kTemplate));
  const auto& answered = sim.dialogs[0].colors;
  ASSERT_TRUE(answered[CTLCOLOR_STATIC].has_value());
  EXPECT_EQ(answered[CTLCOLOR_STATIC]->brush, RGB(1, 2, 3));
  EXPECT_EQ(answered[CTLCOLOR_STATIC]->textBackground, RGB(4, 5, 6));
  for (int kind : {CTLCOLOR_DLG, CTLCOLOR_BTN, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX}) {
    EXPECT_FALSE(answered[kind].has_value()) << kind;
  }
  for (const auto& color : sim.dialogs[1].colors) EXPECT_FALSE(color.has_value());
}

// Records every notification of the two list boxes and button 159 of the maintenance template.
struct NotifiedDialog : TDialog {
  // Only the list gets an object of its own. Button 159 exists just in the template, yet its
  // clicks can be handled, since handlers are bound to the id.
  NotifiedDialog() : TDialog(nullptr, 200) {
    lists = new TListBox(this, 142);
    RespondToControl(142, &NotifiedDialog::Heard);
    RespondToControl(159, &NotifiedDialog::Heard);
  }
  void WMInitDialog(TMessage& msg) override {
    // Rows can only be added once the list has its window, so the base setup has to run before
    // AddString.
    TDialog::WMInitDialog(msg);
    for (const char* row : {"Tools", "Games"}) lists->AddString(row);
  }
  // WParam holds the control's id; LParam holds its window handle in the low word and the
  // notification code in the high word.
  void Heard(TMessage& msg) { heard.push_back({msg.WParam, msg.LP().Lo, msg.LP().Hi}); }
  struct Note {
    WPARAM id;
    WORD from;
    WORD code;
  };
  TListBox* lists;
  std::vector<Note> heard;
};

// Four notes are expected: Select sends one selection change, DoubleClick on another row sends a
// selection change and then the double click, and button 159 sends one click. Button 158 adds
// none.
TEST_F(DialogRun, NotificationsReachTheHandlerOfTheirControlId) {
  auto* dialog = new NotifiedDialog;
  std::vector<NotifiedDialog::Note> heard;
  HWND listHandle = 0;
  sim.dialogScripts.push_back([&](DialogController& d) {
    listHandle = d.Handle(142);
    d.Select(142, 1);
    d.DoubleClick(142, 0);
    d.Press(159);
    d.Press(158);  // no handler: nothing happens
    // Copied before OK is pressed, because that ends the run and the dialog must not be used after
    // it.
    heard = dialog->heard;
    d.Press(IDOK);
  });
  Run(dialog);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].id, 142);
  EXPECT_EQ(heard[0].from, listHandle);
  EXPECT_EQ(heard[0].code, LBN_SELCHANGE);
  EXPECT_EQ(heard[1].code, LBN_SELCHANGE);
  EXPECT_EQ(heard[2].code, LBN_DBLCLK);
  EXPECT_EQ(heard[3].id, 159);
  EXPECT_EQ(heard[3].code, BN_CLICKED);
  EXPECT_EQ(sim.dialogs[0].Closed(142).selection, 0);
}

TEST_F(DialogRun, ListBoxRowsAndSelection) {
  auto* dialog = new TDialog(nullptr, 200);
  auto* list = new TListBox(dialog, 142);
  // The list's methods act on a live window, so all checks are made inside the script, while the
  // dialog is open.
  sim.dialogScripts.push_back([list](DialogController& d) {
    EXPECT_EQ(list->AddString("Tools"), 0);
    EXPECT_EQ(list->AddString("Games"), 1) << "an unsorted list appends";
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetSelIndex(), -1);
    EXPECT_EQ(list->SetSelIndex(1), 1);
    EXPECT_EQ(list->GetSelIndex(), 1);
    // With two rows the valid indexes are 0 and 1. Index 2 fails and also drops the selection that
    // row 1 had.
    EXPECT_EQ(list->SetSelIndex(2), -1);
    EXPECT_EQ(list->GetSelIndex(), -1) << "a row that does not exist selects nothing";
    list->SetSelIndex(0);
    EXPECT_EQ(list->SetSelIndex(-1), -1);
    EXPECT_EQ(list->GetSelIndex(), -1);

    char row[4];
    // The return value counts the characters copied without the terminator: 3 of the 5 in Tools
    // fit the 4-byte buffer. A missing row gives -1 instead.
    EXPECT_EQ(list->GetString(row, 0), 3);
    EXPECT_STREQ(row, "Too") << "cut to the buffer";
    EXPECT_EQ(list->GetStringLen(1), 5);
    EXPECT_EQ(list->GetString(row, 2), -1);

    list->ClearList();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(d.Rows(142).size(), 0u);
  });
  Run(dialog);
}

TEST_F(DialogRun, SortedListBoxInsertsInOrderWithoutRegardToCase) {
  auto* dialog = new TDialog(nullptr, SD_FILEOPEN);
  auto* list = new TListBox(dialog, ID_FLIST);
  sim.dialogScripts.push_back([list](DialogController& d) {
    // Starts from an empty list, so that the indexes below depend only on the rows added here.
    list->ClearList();
    list->AddString("b.wav");
    list->SetSelIndex(0);
    // AddString returns the row where the text landed: A.wav goes before b.wav at 0, pushing the
    // selected b.wav to 1, and c.wav follows at 2. By character code alone, a lower-case b would
    // also follow A, and so would c.
    EXPECT_EQ(list->AddString("A.wav"), 0);
    EXPECT_EQ(list->AddString("c.wav"), 2);
    EXPECT_EQ(d.Rows(ID_FLIST), (std::vector<std::string>{"A.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(list->GetSelIndex(), 1) << "the selection stays on its row";
  });
  Run(dialog);
}

TEST_F(DialogRun, EditAndStaticTextAndCheckBox) {
  auto* dialog = new TDialog(nullptr, kTemplate);
  auto* edit = new TEdit(dialog, kLongEdit, 6);
  auto* box = new TCheckBox(dialog, kCheck);
  sim.dialogScripts.push_back([edit, box](DialogController& d) {
    edit->SetText("a longer text");
    EXPECT_EQ(d.Text(kLongEdit), "a longer text") << "the limit is on typing";
    char text[8];
    // SetText puts in all 13 characters, past the edit's length of 6. GetText is bound by the
    // caller's buffer instead: 8 bytes take 7 characters and the terminator.
    EXPECT_EQ(edit->GetText(text, sizeof text), 7);
    EXPECT_STREQ(text, "a longe");
    // Typing replaces the whole text and obeys the edit's length: 6 less the terminator keeps 5
    // characters.
    d.Type(kLongEdit, "typed text");
    EXPECT_EQ(d.Text(kLongEdit), "typed");
    EXPECT_EQ(edit->GetTextLen(), 5);

    EXPECT_EQ(box->GetCheck(), BF_UNCHECKED);
    d.Press(kCheck);
    EXPECT_EQ(box->GetCheck(), BF_CHECKED) << "an automatic check box toggles on a click";
    box->Uncheck();
    EXPECT_FALSE(d.Checked(kCheck));
    box->Toggle();
    EXPECT_TRUE(d.Checked(kCheck));
    d.Press(IDOK);
  });
  EXPECT_EQ(Run(dialog), IDOK);
}

struct Counting : TDialog {
  Counting() : TDialog(nullptr, kTemplate) { RespondToControl(kButton, &Counting::Pressed); }
  // Counts through a pointer to the test's variable, which can still be read when the dialog has
  // ended. It must be set before the run, as it starts out null.
  void Pressed(TMessage&) { ++*presses; }
  int* presses = nullptr;
};

// The first Enter goes to the focused button, which is counted and leaves the dialog open. With
// the focus in an edit, the second goes to the default button and ends the run with IDOK, so the
// count stays at 1.
TEST_F(DialogRun, EnterPressesTheFocusedButtonOrTheDefaultAndEscCancels) {
  int presses = 0;
  auto* dialog = new Counting;
  dialog->presses = &presses;
  sim.dialogScripts.push_back([](DialogController& d) {
    SetFocus(d.Handle(kButton));
    d.PressEnter();
    SetFocus(d.Handle(kShortEdit));
    d.PressEnter();
  });
  EXPECT_EQ(Run(dialog), IDOK);
  EXPECT_EQ(presses, 1);

  sim.dialogScripts.push_back([](DialogController& d) { d.PressEscape(); });
  EXPECT_EQ(Run(new TDialog(nullptr, kTemplate)), IDCANCEL);
  EXPECT_EQ(sim.dialogs.back().result, IDCANCEL);
}

TEST_F(DialogRun, CaptionAndOwnerComeFromTheTemplateAndParent) {
  TWindow owner(nullptr, "owner");
  // The owner needs a window before the dialog runs, since its handle is what the run records.
  owner.Create();
  Run(new TDialog(&owner, 200));
  EXPECT_EQ(sim.dialogs[0].caption, "Launch List Maintenance");
  EXPECT_EQ(sim.dialogs[0].owner, owner.HWindow);
  EXPECT_EQ(sim.dialogs[0].resourceId, 200);
}

}  // namespace

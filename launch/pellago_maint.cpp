/*
 * Shows the bar's launch lists for editing and turns each button press or new selection into a
 * call on the bar. SelList and SelItem are the shared state: handlers set them, and the refills
 * read them. A refill runs downward, from lists to items to the detail fields, so a handler enters
 * the chain at the highest level it changed. Before a selection moves, the text in the fields is
 * stored under the old one.
 */
#include "launch/pellago_maint.h"

#include "model/path.h"
#include "model/str.h"
#include "resources/resource_ids.h"
#include "shell/dialog_colors.h"
#include "shell/file_browse.h"
#include "shell/pellago.h"
#include "shell/typed_path.h"

using namespace resources;

namespace {

constexpr WORD kTextLen = 256;
// GetListItem is given no buffer sizes and copies up to 81 and 128 characters, so these must not
// be smaller than the launch item's own field sizes.
constexpr int kTitleSize = 81;
constexpr int kPathSize = 128;

// Lowers a selection index that lies beyond the last of count rows (-1 when there are none);
// an index already -1 stays.
int16_t WithinRows(int16_t selection, int count) {
  // With 3 rows a selection of 3 becomes 2; with 0 rows a selection of 0 becomes -1.
  return selection > count - 1 ? static_cast<int16_t>(count - 1) : selection;
}

bool SelectionChanged(TMessage& Msg) {
  return Msg.LP().Hi == LBN_SELCHANGE;
}

// Fills box with one row for each text read(row, text) yields until it fails, then selects
// selection as lowered to the rows there are; returns that selection.
template <typename Read>
int16_t Refill(TListBox* box, int16_t selection, Read read) {
  // A row is either a title or a list name taken from a path field, so the larger of the two sizes
  // fits both.
  char text[kPathSize];
  box->ClearList();
  int rows = 0;
  while (read(rows, text)) {
    box->AddString(text);
    ++rows;
  }
  selection = WithinRows(selection, rows);
  box->SetSelIndex(selection);
  return selection;
}

}  // namespace

PellagoMaint::PellagoMaint(PellagoBar* AParent, int ResourceId) : TDialog(AParent, ResourceId) {
  GetWindowsDirectory(strWinDir, 255);
  SelItem = 0;
  SelList = 0;
  ListLists = new TListBox(this, kListsList);
  ListItems = new TListBox(this, kItemsList);
  EditTitle = new TEdit(this, kTitleEdit, kTextLen);
  EditPath = new TEdit(this, kPathEdit, kTextLen);
  EditWDir = new TEdit(this, kWorkDirEdit, kTextLen);
  BKColor = kDialogGrey;
  hBkBrush = CreateSolidBrush(BKColor);

  RespondTo(WM_CTLCOLOR, &PellagoMaint::WMCtlColor);
  RespondToControl(kListsList, &PellagoMaint::LaunchLists);
  RespondToControl(kItemsList, &PellagoMaint::LaunchItems);
  RespondToControl(kUpdateItemButton, &PellagoMaint::UpdateItem);
  RespondToControl(kNewItemButton, &PellagoMaint::AddItem);
  RespondToControl(kDeleteItemButton, &PellagoMaint::DeleteItem);
  RespondToControl(kItemUpButton, &PellagoMaint::MoveItemUp);
  RespondToControl(kItemDownButton, &PellagoMaint::MoveItemDown);
  RespondToControl(kChangeListButton, &PellagoMaint::ChangeList);
  RespondToControl(kNewListButton, &PellagoMaint::AddList);
  RespondToControl(kDeleteListButton, &PellagoMaint::DeleteList);
  RespondToControl(kListUpButton, &PellagoMaint::MoveListUp);
  RespondToControl(kListDownButton, &PellagoMaint::MoveListDown);
  RespondToControl(kPathBrowseButton, &PellagoMaint::PathBrowse);
}

PellagoMaint::~PellagoMaint() {
  // The brush is handed out with every WM_CTLCOLOR answer, so it has to last as long as the
  // dialog.
  DeleteObject(hBkBrush);
}

PellagoBar& PellagoMaint::Bar() const {
  // The cast holds because the constructor accepts only a PellagoBar as parent.
  return *static_cast<PellagoBar*>(Parent);
}

void PellagoMaint::PopLaunchLists() {
  // A row shows the list's name: the path of its header item.
  SelList = Refill(ListLists, SelList, [this](int row, char* strPath) {
    char strName[kTitleSize], strWDir[kPathSize];
    return Bar().GetListItem(row, 0, strName, strPath, strWDir);
  });
  PopLaunchItems();
}

void PellagoMaint::PopLaunchItems() {
  // Rows come from list SelList, so that must be settled first. If it is -1, the first read fails,
  // the box stays empty and SelItem becomes -1.
  SelItem = Refill(ListItems, SelItem, [this](int row, char* strName) {
    char strPath[kPathSize], strWDir[kPathSize];
    return Bar().GetListItem(SelList, row + 1, strName, strPath, strWDir);
  });
  PopItemDetail();
}

void PellagoMaint::PopItemDetail() {
  char strName[kTitleSize], strPath[kPathSize], strWDir[kPathSize];
  if (!Bar().GetListItem(SelList, SelItem + 1, strName, strPath, strWDir)) return;
  SetWindowText(EditTitle->HWindow, strName);
  SetWindowText(EditPath->HWindow, strPath);
  SetWindowText(EditWDir->HWindow, strWDir);
}

void PellagoMaint::Update() {
  char strName[kTitleSize], strPath[kPathSize], strWDir[kPathSize];
  GetWindowText(EditTitle->HWindow, strName, kTitleSize);
  GetWindowText(EditPath->HWindow, strPath, kPathSize);
  GetWindowText(EditWDir->HWindow, strWDir, kPathSize);
  if (SelItem >= 0) {  // a program, not the header item holding the list's name
    TakeTypedCommand(strPath);
    TakeTypedPath(strWDir);
  }
  Bar().SetListItem(SelList, SelItem + 1, strName, strPath, strWDir);
}

void PellagoMaint::WMInitDialog(TMessage& Msg) {
  TDialog::WMInitDialog(Msg);
  PopLaunchLists();
}

void PellagoMaint::WMCtlColor(TMessage& Msg) {
  AnswerCtlColor(Msg, BKColor, hBkBrush);
}

void PellagoMaint::Ok(TMessage& Msg) {
  // Stores text typed since the last update while the edit controls still exist, and before the
  // bar checks IsChanged to decide on saving.
  Update();
  TDialog::Ok(Msg);
}

void PellagoMaint::LaunchLists(TMessage& Msg) {
  if (!SelectionChanged(Msg)) return;
  // Must run before SelList and SelItem change; afterwards the old program's text would overwrite
  // an item of the newly chosen list.
  Update();
  SelList = static_cast<int16_t>(ListLists->GetSelIndex());
  SelItem = 0;
  PopLaunchItems();
}

void PellagoMaint::LaunchItems(TMessage& Msg) {
  if (!SelectionChanged(Msg)) return;
  Update();
  SelItem = static_cast<int16_t>(ListItems->GetSelIndex());
  PopLaunchItems();
}

void PellagoMaint::UpdateItem(TMessage&) {
  Update();
  // Reading back shows what was really stored: cleaned text, a directory filled in from the path,
  // or the former values after a refusal.
  PopLaunchItems();
}

void PellagoMaint::AddItem(TMessage&) {
  // Item -1 appends and returns the new item's index, which counts the header. In a list with two
  // programs that is 3, so row 2 is selected.
  int n = Bar().SetListItem(SelList, -1, "New", "newprog.exe", "");
  // A refused new list (-1) leaves no program selected, never an index below that.
  SelItem = static_cast<int16_t>(n < 0 ? -1 : n - 1);
  PopLaunchItems();
  SetFocus(EditTitle->HWindow);
}

void PellagoMaint::DeleteItem(TMessage&) {
  // Without this check -1 would turn into item 0 and delete the header with the list's name.
  if (SelItem < 0) return;
  Bar().DelListItem(SelList, SelItem + 1);
  PopLaunchItems();
}

void PellagoMaint::MoveItemUp(TMessage&) {
  // Row 0 is item 1; moving it up would put it in front of the header, which has to stay item 0.
  if (SelItem <= 0) return;
  Bar().MoveListItemUp(SelList, SelItem + 1);
  --SelItem;
  PopLaunchItems();
}

void PellagoMaint::MoveItemDown(TMessage&) {
  if (SelItem < 0) return;
  Bar().MoveListItemDown(SelList, SelItem + 1);
  // May step past the end, which the refill corrects: with three programs, row 2 becomes 3 and is
  // lowered to 2 again.
  ++SelItem;
  PopLaunchItems();
}

void PellagoMaint::ChangeList(TMessage&) {
  if (Bar().ChangeList(SelList)) PopLaunchLists();
}

void PellagoMaint::AddList(TMessage&) {
  // List -1 makes the bar ask for a name and create the list; here the result is the list's index,
  // not an item's, and -1 if nothing was made.
  int n = Bar().SetListItem(-1, -1, "New", "newprog.exe", "");
  if (n < 0) return;
  SelList = static_cast<int16_t>(n);
  // The new list's program, so that the detail fields show it rather than the list's header:
  // also when no program was selected before (the dialog opened with no lists).
  SelItem = 0;
  PopLaunchLists();
  SetFocus(EditTitle->HWindow);
}

void PellagoMaint::DeleteList(TMessage&) {
  // Later lists move down one index, so SelList now names the following list, or the new last one
  // after lowering.
  if (Bar().DeleteList(SelList)) PopLaunchLists();
}

void PellagoMaint::MoveListUp(TMessage&) {
  // The bar refuses to move the first list up, so SelList cannot drop below 0 here.
  if (!Bar().MoveListUp(SelList)) return;
  --SelList;
  PopLaunchLists();
}

void PellagoMaint::MoveListDown(TMessage&) {
  if (!Bar().MoveListDown(SelList)) return;
  ++SelList;
  PopLaunchLists();
}

void PellagoMaint::PathBrowse(TMessage&) {
  char path[256];
  copytext(path, "*.exe");
  // The buffer goes in as the file pattern and comes back as the chosen name. Only the fields
  // change; the item itself is written by the next Update.
  if (!BrowseFrom(strWinDir, new TFileDialog(this, SD_FILEOPEN, path))) return;
  char directory[256];
  SetWindowText(EditPath->HWindow, path);
  SetWindowText(EditWDir->HWindow, getdirname(path, directory));
}

// The launch list maintenance dialog. It keeps no copy of the lists: every button acts at once
// on the bar's lists through its list operations, and the dialog shows their state.
//
// Row r of the lists box is list r. Row r of the items box is item r + 1 of the selected list;
// the header item (item 0) is never a row. SelItem -1 (a list without programs) makes the
// detail fields address the header item, whose path is the list's name.
#pragma once

#include <cstdint>

#include "platform/owl/owl.h"

class PellagoBar;

class PellagoMaint : public TDialog {
 public:
  PellagoMaint(PellagoBar* AParent, int ResourceId);
  ~PellagoMaint() override;

  virtual void PopLaunchLists();
  virtual void PopLaunchItems();
  virtual void PopItemDetail();
  // Stores the three detail fields into the selected item.
  virtual void Update();

  void WMInitDialog(TMessage& Msg) override;
  void WMCtlColor(TMessage& Msg);
  void Ok(TMessage& Msg) override;
  void LaunchLists(TMessage& Msg);
  void LaunchItems(TMessage& Msg);
  void UpdateItem(TMessage& Msg);
  void AddItem(TMessage& Msg);
  void DeleteItem(TMessage& Msg);
  void MoveItemUp(TMessage& Msg);
  void MoveItemDown(TMessage& Msg);
  void ChangeList(TMessage& Msg);
  void AddList(TMessage& Msg);
  void DeleteList(TMessage& Msg);
  void MoveListUp(TMessage& Msg);
  void MoveListDown(TMessage& Msg);
  void PathBrowse(TMessage& Msg);

  TListBox* ListLists;
  TListBox* ListItems;
  TEdit* EditTitle;
  TEdit* EditPath;
  TEdit* EditWDir;
  char strWinDir[256] = "";
  int16_t SelList = 0;
  int16_t SelItem = 0;
  HBRUSH hBkBrush;
  COLORREF BKColor;

 private:
  PellagoBar& Bar() const;
};

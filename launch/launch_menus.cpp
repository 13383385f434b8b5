// The launch lists' popup menus and starting their programs.
#include <cstdio>
#include <cstring>

#include "model/command_ids.h"
#include "model/launch_item.h"
#include "model/path.h"
#include "model/str.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"
#include "shell/typed_path.h"

namespace {

bool IsAttached(HMENU owner, HMENU popup) {
  int count = GetMenuItemCount(owner);
  for (int position = 0; position < count; ++position) {
    if (GetSubMenu(owner, position) == popup) return true;
  }
  return false;
}

void ClearMenu(HMENU menu) {
  while (DeleteMenu(menu, 0, MF_BYPOSITION)) {
  }
}

// One entry per program in item order, so an entry's number is its item index. Programs past
// the 99th have no id of their own and are left out of the menu.
void FillLaunchMenu(HMENU menu, LList& list, int num) {
  int last = list.NumItems() - 1;
  if (last > kMenuProgramsPerList) last = kMenuProgramsPerList;
  void* item = list.Nth(1);
  for (int k = 1; k <= last && item; ++k, item = list.Next()) {
    if (IsGroupItem(item)) {
      char text[16 + kItemPathSize];
      std::snprintf(text, sizeof text, "P.M. Group: %s", ItemPath(item));
      AppendMenu(menu, MF_STRING, kGroupEntryId, text);
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, MF_STRING, LaunchCommandId(num, k), ItemTitle(item));
    }
  }
}

// A list with one program starts it on a click, as does a list without programs (which then
// answers that there is nothing to start).
bool StartsAtOnce(LList& list) {
  int count = list.NumItems();
  if (count < 2) return true;
  return count < 3 && !IsGroupItem(list.Nth(1));
}

}  // namespace

void PellagoBar::CreateLaunchMenus() {
  for (int i = 0; i < numlists; ++i) {
    if (LaunchList[i]->NumItems() <= 1) continue;
    if (LaunchMenu[i]) {
      ClearMenu(LaunchMenu[i]);
    } else {
      LaunchMenu[i] = CreatePopupMenu();
    }
    FillLaunchMenu(LaunchMenu[i], *LaunchList[i], i);
    if (!IsAttached(MainMenu, LaunchMenu[i])) {
      AppendMenu(MainMenu, MF_POPUP, LaunchMenu[i], "Launch");
    }
  }
}

void PellagoBar::LaunchButton(int num) {
  if (num < 0 || num >= numlists || StartsAtOnce(*LaunchList[num])) {
    Launch(num, 1);
    return;
  }
  // A list that gained programs by drops since the last rebuild may have no popup yet.
  if (!LaunchMenu[num]) CreateLaunchMenus();
  POINT at = LaunchMenuAnchor(*this, num);
  TrackPopupMenu(LaunchMenu[num], TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
}

void PellagoBar::Launch(int num, int item) {
  void* entry = nullptr;
  if (num >= 0 && num < numlists && item >= 0 && item < LaunchList[num]->NumItems()) {
    entry = LaunchList[num]->Nth(static_cast<int16_t>(item));
  }
  if (!entry || !ItemPath(entry)[0]) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(HWindow, "Invalid Selection", kAppName, MB_ICONHAND);
    return;
  }
  char command[256];
  char wdir[kItemWDirSize];
  copytext(command, ItemPath(entry));
  copytext(wdir, ItemWDir(entry));
  WinLaunch(command, wdir);
}

void PellagoBar::LaunchNamed() {
  auto* prompt = new TInputDialog(this, kAppName, "Enter Command Line to Run", strLaunchNamed,
                                  sizeof strLaunchNamed);
  if (GetApplication()->ExecDialog(prompt) != IDOK) return;
  // A host path is taken as the dialogs' fields take it: ~/bin/tool names c:\home\...\tool.
  TakeTypedCommand(strLaunchNamed);
  char wdir[sizeof strLaunchNamed];
  getdirname(strLaunchNamed, wdir);
  WinLaunch(strLaunchNamed, wdir);
}

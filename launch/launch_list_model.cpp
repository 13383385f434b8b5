// The launch lists in memory and their editing operations. Every list holds its header item
// (title "Title", path the list's name) first and its programs after it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "launch/dropped_programs.h"
#include "model/command_ids.h"
#include "model/launch_item.h"
#include "model/path.h"
#include "model/stored_text.h"
#include "model/str.h"
#include "platform/host/control_chars.h"
#include "shell/bar_layout.h"
#include "shell/box_flood.h"
#include "shell/pellago.h"

namespace {

constexpr const char* kHeaderTitle = "Title";
constexpr std::size_t kListNameSize = 16;  // a list's name is typed with room for 15 characters

// getdirname of a text of any length.
std::string DirectoryOf(const char* path) {
  std::string dirname(std::strlen(path) + 1, '\0');
  getdirname(path, dirname.data());
  return dirname.c_str();
}

// The title of a dropped program: its file name up to the first ".", the first letter raised.
// A leading "[" goes, as a title line beginning with one would read back as a section header.
std::string ProgramTitle(const char* path) {
  std::string filename(std::strlen(path) + 1, '\0');
  if (!getfilename(path, filename.data())) copytext(filename.data(), path, filename.size());
  std::string title = filename.substr(0, std::strcspn(filename.c_str(), "."));
  title.erase(0, title.find_first_not_of('['));
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = char(title[0] - 'a' + 'A');
  return title;
}

// Runs one input dialog through the application when there is one.
int RunInputDialog(PellagoBar& bar, const char* caption, const char* prompt, char* text) {
  auto* dialog = new TInputDialog(&bar, caption, prompt, text, kListNameSize);
  if (TApplication* app = bar.GetApplication()) return app->ExecDialog(dialog);
  int result = dialog->Execute();
  delete dialog;
  return result;
}

void Refuse(PellagoBar& bar, const char* why) {
  if (bar.IsNoisy) MessageBeep(MB_ICONHAND);
  ShowBox(bar.HWindow, why, kAppName, MB_ICONHAND);
}

// Asks for a list name, again while the answer is empty or cannot be stored; false on Cancel.
bool AskListName(PellagoBar& bar, const char* caption, const char* prompt, char* name) {
  for (;;) {
    if (RunInputDialog(bar, caption, prompt, name) != IDOK) return false;
    platform::RemoveControlChars(name);
    if (!name[0]) continue;
    const char* fault = PathFault(name);
    if (!fault) return true;
    Refuse(bar, fault);
  }
}

bool AskNewListName(PellagoBar& bar, char* name) {
  name[0] = '\0';
  return AskListName(bar, "New Launch Item/List", "Enter Title for new Launch Item/List", name);
}

void TooManyLists(PellagoBar& bar) {
  ShowBox(bar.HWindow, "Too Many Items - Can't add more", kAppName, MB_OK);
}

bool Appended(LList& list, LaunchItem* item) {
  if (item && list.Append(item)) return true;
  std::free(item);
  return false;
}

// A new list's popup, attached to MainMenu at once so that it is destroyed with the other menus
// even when the bar ends before the launch menus are next rebuilt.
HMENU NewListPopup(PellagoBar& bar) {
  HMENU popup = CreatePopupMenu();
  if (popup) AppendMenu(bar.MainMenu, MF_POPUP, popup, "Launch");
  return popup;
}

// The list num when item is one of its indexes, else null.
LList* ListHolding(PellagoBar& bar, int num, int item) {
  if (num < 0 || num >= bar.numlists) return nullptr;
  LList* list = bar.LaunchList[num];
  return item >= 0 && item < list->NumItems() ? list : nullptr;
}

}  // namespace

int PellagoBar::GetListItem(int num, int item, char* strName, char* strPath, char* strWDir) {
  LList* list = ListHolding(*this, num, item);
  if (!list) return 0;
  auto* entry = static_cast<LaunchItem*>(list->Nth(static_cast<int16_t>(item)));
  copytext(strName, entry->Title, kItemTitleSize);
  copytext(strPath, entry->Path, kItemPathSize);
  copytext(strWDir, entry->WDir, kItemWDirSize);
  return 1;
}

int PellagoBar::SetListItem(int num, int item, const char* strName, const char* strPath,
                            const char* strWDir) {
  // Control characters are cleaned away; a title or path the file would read back as another
  // is refused, and the item keeps what it held.
  std::string name = platform::WithoutControlChars(strName);
  std::string path = platform::WithoutControlChars(strPath);
  const char* fault = TitleFault(name.c_str());
  if (!fault) fault = PathFault(path.c_str());
  if (fault) {
    Refuse(*this, fault);
    return -1;
  }
  strName = name.c_str();
  strPath = path.c_str();
  std::string wdir = platform::WithoutControlChars(strWDir[0] ? strWDir : DirectoryOf(strPath));
  if (num < 0) {
    if (numlists >= kMaxLaunchLists) {
      TooManyLists(*this);
      return -1;
    }
    char name[kListNameSize];
    if (!AskNewListName(*this, name)) return -1;
    int index = numlists++;
    SetListItem(index, -1, kHeaderTitle, name, "");
    SetListItem(index, -1, strName, strPath, strWDir);
    return index;
  }
  if (num >= numlists) return -1;
  LList& list = *LaunchList[num];
  if (item < 0) {
    if (!Appended(list, NewLaunchItem("", "", ""))) {
      TooManyLists(*this);  // the list holds as many items as a list can
      return -1;
    }
    item = list.NumItems() - 1;
  }
  if (item >= list.NumItems()) return -1;
  auto* entry = static_cast<LaunchItem*>(list.Nth(static_cast<int16_t>(item)));
  FillLaunchItem(entry, strName, strPath, wdir.c_str());
  IsChanged = 1;
  return item;
}

int PellagoBar::DelListItem(int num, int item) {
  LList* list = ListHolding(*this, num, item);
  if (!list) return 0;
  IsChanged = 1;
  return list->Delete(list->Nth(static_cast<int16_t>(item)));
}

int PellagoBar::DeleteList(int num) {
  if (num < 0 || num >= numlists) return 0;
  LaunchList[num]->DeleteAll();
  delete LaunchList[num];
  for (int i = num; i < numlists - 1; ++i) LaunchList[i] = LaunchList[i + 1];
  --numlists;
  LaunchList[numlists] = new LList;
  IsChanged = 1;
  return 1;
}

int PellagoBar::ChangeList(int num) {
  if (num < 0 || num >= numlists) return 0;
  LList& list = *LaunchList[num];
  auto* header = static_cast<LaunchItem*>(list.Nth(0));
  char name[kListNameSize];
  copytext(name, header ? header->Path : "");
  if (!AskListName(*this, kAppName, "Enter New Name for Launch List", name)) return 0;
  // A list read from a hand-edited file may lack its header item: the name makes one.
  if (!header && !Appended(list, NewLaunchItem(kHeaderTitle, "", ""))) return 0;
  header = static_cast<LaunchItem*>(list.Nth(0));
  copytext(header->Path, name, kItemPathSize);
  IsChanged = 1;
  return 1;
}

int PellagoBar::MoveListItemUp(int num, int item) {
  LList* list = ListHolding(*this, num, item);
  if (!list) return 0;
  IsChanged = 1;
  return list->MoveUp(list->Nth(static_cast<int16_t>(item)));
}

int PellagoBar::MoveListItemDown(int num, int item) {
  LList* list = ListHolding(*this, num, item);
  if (!list) return 0;
  IsChanged = 1;
  return list->MoveDown(list->Nth(static_cast<int16_t>(item)));
}

int PellagoBar::MoveListUp(int num) {
  if (num <= 0 || num >= numlists) return 0;
  std::swap(LaunchList[num], LaunchList[num - 1]);
  IsChanged = 1;
  return 1;
}

int PellagoBar::MoveListDown(int num) {
  if (num < 0 || num >= numlists - 1) return 0;
  std::swap(LaunchList[num], LaunchList[num + 1]);
  IsChanged = 1;
  return 1;
}

int DropTarget(PellagoBar& bar, int x) {
  int target = LayoutOf(bar).LaunchListAt(x);
  if (target < 0) target = bar.numlists;
  if (target >= kMaxLaunchLists) {
    TooManyLists(bar);
    return -1;
  }
  return target;
}

void AppendDropped(PellagoBar& bar, int target, const char* title, const char* path,
                   const char* wdir) {
  bar.IsChanged = 1;
  if (target == bar.numlists) {
    char name[kListNameSize];
    if (!AskNewListName(bar, name)) {
      bar.dropCancelled = true;
      return;
    }
    ++bar.numlists;
    bar.LaunchMenu[target] = NewListPopup(bar);
    Appended(*bar.LaunchList[target], NewLaunchItem(kHeaderTitle, name, ""));
  }
  LList& list = *bar.LaunchList[target];
  if (!Appended(list, NewLaunchItem(title, path, wdir))) {
    TooManyLists(bar);
    return;
  }

  UINT id = LaunchCommandId(target, list.NumItems() - 1);
  if (bar.LaunchMenu[target] && id) {
    auto* entry = static_cast<LaunchItem*>(list.Last());
    AppendMenu(bar.LaunchMenu[target], MF_STRING, id, entry->Title);
  }
}

void PellagoBar::AddToLaunchList(char* str, int x) {
  strtolower(str);
  int target = DropTarget(*this, x);
  if (target < 0) return;
  // The settings file escapes nothing: a name that would come back as another item, or not
  // at all, is not filed.
  std::string title = ProgramTitle(str);
  std::string wdir = DirectoryOf(str);
  if (platform::HasControlChars(str)) {
    Refuse(*this, "Can't add a file whose name holds a line break or control character");
    return;
  }
  if (PathFault(str) || TitleFault(title.c_str())) {
    Refuse(*this, "Can't add a file whose name holds \"=\" or \";\"");
    return;
  }
  AppendDropped(*this, target, title.c_str(), str, wdir.c_str());
}

void PellagoBar::DeleteLists() {
  for (LList*& list : LaunchList) {
    if (!list) continue;
    list->DeleteAll();
    delete list;
    list = nullptr;
  }
}

// The launch lists in memory and their editing operations.
#include "shell/pellago.h"

int PellagoBar::GetListItem(int, int, char*, char*, char*) { return 0; }

int PellagoBar::SetListItem(int, int, const char*, const char*, const char*) { return -1; }

int PellagoBar::DelListItem(int, int) { return 0; }

int PellagoBar::DeleteList(int) { return 0; }

int PellagoBar::ChangeList(int) { return 0; }

int PellagoBar::MoveListItemUp(int, int) { return 0; }

int PellagoBar::MoveListItemDown(int, int) { return 0; }

int PellagoBar::MoveListUp(int) { return 0; }

int PellagoBar::MoveListDown(int) { return 0; }

void PellagoBar::AddToLaunchList(char*, int) {}

void PellagoBar::DeleteLists() {
  for (LList*& list : LaunchList) {
    if (!list) continue;
    list->DeleteAll();
    delete list;
    list = nullptr;
  }
}

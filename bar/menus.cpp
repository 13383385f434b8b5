// The control pad's popup menus and the hidden menu that owns every popup.
#include "model/command_ids.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

struct FixedItem {
  UINT id;  // 0 for a separator
  const char* text;
};

// Fills a new popup, then hangs it in owner under title; from then on it is destroyed along with
// owner, so the handle returned must not be destroyed separately.
HMENU BuildPopup(HMENU owner, const char* title, std::initializer_list<FixedItem> items) {
  HMENU popup = CreatePopupMenu();
  for (const FixedItem& item : items) {
    if (item.id) {
      AppendMenu(popup, MF_STRING, item.id, item.text);
    } else {
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    }
  }
  AppendMenu(owner, MF_POPUP, popup, title);
  return popup;
}

}  // namespace

// MainMenu has to exist before this and the other two Create methods run, since BuildPopup appends
// to it.
void PellagoBar::CreateStopMenu() {
  StopMenu = BuildPopup(MainMenu, "Stop",
                        {{kExitPellagoId, "Exit Pellago"},
                         {0, nullptr},
                         {kExitWindowsId, "Exit Windows"},
                         {kRestartWindowsId, "Restart Windows"},
                         {kRebootSystemId, "Reboot system"}});
}

void PellagoBar::CreateControlMenu() {
  ControlMenu = BuildPopup(MainMenu, "Control",
                           {{kPreferencesId, "Preferences..."},
                            {kLaunchListsId, "Launch Lists..."},
                            {0, nullptr},
                            {kHelpId, "Help"},
                            {kAboutId, "About Pellago"},
                            {0, nullptr}});
}

void PellagoBar::CreateGoMenu() {
  GoMenu = BuildPopup(MainMenu, "Go",
                      {{kLaunchNamedId, "Launch Named Item..."},
                       {0, nullptr},
                       {kTaskListId, "Task List..."},
                       {0, nullptr}});
}

void PellagoBar::DeleteMenus() {
  // Deleting the entry at position 0 moves the next one there, so the loop empties the menu and
  // ends when the call fails. A popup deleted this way is destroyed, so StopMenu, ControlMenu and
  // GoMenu are not valid afterwards.
  while (DeleteMenu(MainMenu, 0, MF_BYPOSITION)) {
  }
  DestroyMenu(MainMenu);
}

void PellagoBar::Stop() {
  POINT at = PadMenuAnchor(*this, Section::Stop);
  // The choice is not returned here: it comes to HWindow as a command message, which WMCommand
  // handles.
  TrackPopupMenu(StopMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
}

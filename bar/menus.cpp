// The control pad's popup menus and the hidden menu that owns every popup.
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

struct FixedItem {
  UINT id;  // 0 for a separator
  const char* text;
};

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

void PellagoBar::CreateStopMenu() {
  StopMenu = BuildPopup(MainMenu, "Stop",
                        {{1, "Exit Pellago"},
                         {0, nullptr},
                         {2, "Exit Windows"},
                         {3, "Restart Windows"},
                         {4, "Reboot system"}});
}

void PellagoBar::CreateControlMenu() {
  ControlMenu = BuildPopup(MainMenu, "Control",
                           {{10, "Preferences..."},
                            {11, "Launch Lists..."},
                            {0, nullptr},
                            {13, "Help"},
                            {14, "About Pellago"},
                            {0, nullptr}});
}

void PellagoBar::CreateGoMenu() {
  GoMenu =
      BuildPopup(MainMenu, "Go",
                 {{18, "Launch Named Item..."}, {0, nullptr}, {20, "Task List..."}, {0, nullptr}});
}

void PellagoBar::DeleteMenus() {
  while (DeleteMenu(MainMenu, 0, MF_BYPOSITION)) {
  }
  DestroyMenu(MainMenu);
}

void PellagoBar::Stop() {
  POINT at = PadMenuAnchor(*this, Section::Stop);
  TrackPopupMenu(StopMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
}

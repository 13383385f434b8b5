// A desktop entry file dropped on the bar files the program it starts, not the file itself.
#include <algorithm>
#include <cstring>
#include <string>

#include "launch/dropped_programs.h"
#include "model/launch_item.h"
#include "model/path.h"
#include "model/stored_text.h"
#include "model/str.h"
#include "platform/host/desktop_entry.h"
#include "shell/box_flood.h"
#include "shell/pellago.h"

namespace {

// The launch item's title: the entry's name cut to the title's room, never inside a UTF-8
// character.
std::string CutTitle(const std::string& name) {
  std::size_t end = std::min(name.size(), kItemTitleSize - 1);
  if (end < name.size()) {
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  }
  return name.substr(0, end);
}

// Why the entry cannot be filed, or nullptr when it can: it starts nothing, or its command or
// folder is longer than a launch item holds, or a text would read back from the settings file
// as something else (model/stored_text.h says which texts can be kept).
const char* Refusal(platform::DesktopEntryFault fault, const platform::DesktopLaunch& launch) {
  switch (fault) {
    case platform::DesktopEntryFault::None:
      break;
    case platform::DesktopEntryFault::Unreadable:
      return "is not a desktop entry that can be read";
    case platform::DesktopEntryFault::NotApplication:
      return "is a desktop entry that starts no program";
    case platform::DesktopEntryFault::NoCommand:
      return "names no command to run";
    case platform::DesktopEntryFault::Deleted:
      return "is a desktop entry marked as deleted (Hidden=true)";
    case platform::DesktopEntryFault::NotInstalled:
      return "starts a program that is not installed (its TryExec)";
  }
  if (launch.command.size() >= kItemPathSize) return "has a command longer than 127 characters";
  if (launch.directory.size() >= kItemWDirSize) {
    return "has a folder name longer than 127 characters";
  }
  if (TitleFault(launch.title.c_str())) return "has a name the settings can't keep";
  if (PathFault(launch.command.c_str())) return "has a command the settings can't keep";
  if (PathFault(launch.directory.c_str())) return "has a folder the settings can't keep";
  return nullptr;
}

}  // namespace

void PellagoBar::AddDesktopEntry(char* str, int x) {
  int target = DropTarget(*this, x);
  if (target < 0) return;
  platform::DesktopLaunch launch;
  if (const char* refusal = Refusal(platform::ReadDesktopLaunch(str, launch), launch)) {
    std::string name(std::strlen(str) + 1, '\0');
    if (!getfilename(str, name.data())) copytext(name.data(), str, name.size());
    std::string text = std::string("Can't add ") + name.c_str() + " - it " + refusal;
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    ShowBox(HWindow, text.c_str(), kAppName, MB_ICONHAND);
    return;
  }
  std::string title = CutTitle(launch.title.empty() ? launch.command : launch.title);
  AppendDropped(*this, target, title.c_str(), launch.command.c_str(), launch.directory.c_str());
}

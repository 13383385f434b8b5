// Desktop entry files (name.desktop), as application menus and file managers hand programs
// around: what such a file starts, read for the bar to file it as a launch item.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the file's name ends in ".desktop" (in any case).
bool IsDesktopEntryName(std::string_view path);

// What a launch item of the entry holds: its Name in the user's language, its command line
// (Exec without field codes; in the desktop's terminal when Terminal is true) and its Path as
// a DOS path, "" without one.
struct DesktopLaunch {
  std::string title;
  std::string command;
  std::string directory;
};

enum class DesktopEntryFault {
  None,
  Unreadable,      // no such file, or not a desktop entry file
  NotApplication,  // a link or a directory entry: it starts no program
  NoCommand,       // no Exec, or nothing left of it without its field codes
  NeedsQuoting,    // a word of the command holds a space, which a command line cannot carry
};

// Reads the desktop entry at dosPath. A command line is split at spaces when it runs, so an Exec
// whose words hold spaces is refused rather than run as other words.
DesktopEntryFault ReadDesktopLaunch(std::string_view dosPath, DesktopLaunch& launch);

}  // namespace platform

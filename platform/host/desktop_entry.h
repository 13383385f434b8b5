// Desktop entry files (name.desktop), as application menus and file managers hand programs
// around: what such a file starts, read for the bar to file it as a launch item.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the file's name ends in ".desktop" (in any case).
bool IsDesktopEntryName(std::string_view path);

// What a launch item of the entry holds: its Name in the user's language, its command line
// (Exec with its field codes expanded or dropped; in the desktop's terminal when Terminal is
// true) and its Path as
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
  Deleted,         // Hidden=true: the desktop counts it as deleted
  NotInstalled,    // the program its TryExec names is not installed
};

// Reads the desktop entry at dosPath. The command line holds Exec's words in the form the
// command line splitter gives back (command_line.h): a word with a space is quoted. Of Exec's
// field codes, %c becomes the entry's Name and %k dosPath, the entry's location.
DesktopEntryFault ReadDesktopLaunch(std::string_view dosPath, DesktopLaunch& launch);

// The program the entry at hostPath starts: the first word of its Exec, after any "env" with
// its variable settings; "" when the file is no desktop entry or names no command.
std::string ExecProgramOf(const std::string& hostPath);

}  // namespace platform

// The DOS path view of the host's file system: drive C: is the host root, paths use
// backslashes, and a name that does not exist as written is looked up case-insensitively,
// component by component.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when a and b are the same name but for the case of their letters.
bool SameLetters(std::string_view a, std::string_view b);

// "/home/ann/x" -> "c:\home\ann\x". A relative host path keeps its relative form.
std::string ToDosPath(std::string_view hostPath);

// The host path a DOS path names: "c:\home\ann\x" -> "/home/ann/x". Backslashes and slashes
// both separate components. A component that does not exist as written stands for the entry of
// its directory that has the same letters in another case (the first in byte order when there
// are several); a component that matches nothing is kept as written, so a file about to be
// created gets the name it was given. "c:" alone is the root; "c:x" and "x" are relative to the
// current directory, "\x" to the root. Returns "" for a drive other than C: and for "". In the
// installed layout the settings file and win.ini are the user's own
// (platform/host/install_layout.h).
std::string ToHostPath(std::string_view dosPath);

// A path typed by hand, in the DOS form: a host path ("/usr/bin/xeyes", "~/sounds/bell.wav",
// "~" alone; the home is $HOME) becomes its DOS path; anything else, the DOS form included,
// comes back as typed.
std::string DosPathFromTyped(std::string_view typed);
// The same for the program that begins a command line, plain or in double quotes; its
// arguments are kept as typed.
std::string DosCommandFromTyped(std::string_view typed);

}  // namespace platform

// Where the programs and documents the logic names by DOS paths or bare names are on the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host path of the program a command line names, or "" when there is none. A name with a
// directory part is taken as it is, then with ".exe", ".com" and ".bat" appended. A bare name is
// tried the same four ways in each of the host directories in turn, and then, as given, along
// the host's PATH.
std::string FindProgramIn(std::string_view name, const std::vector<std::string>& directories);
// What the same search finds when anything of the name counts, runnable or not (a file without
// execute permission, a folder): the host path, or "" when nothing of the name exists.
std::string FindNamedFileIn(std::string_view name, const std::vector<std::string>& directories);
// The non-empty entries of a colon-separated list in the environment variable (PATH,
// XDG_DATA_DIRS), or of fallback when the variable is unset or empty.
std::vector<std::string> SearchList(const char* variable, const char* fallback);
// The host path of a runnable file named name along the host's PATH, or "".
std::string FindOnPath(std::string_view name);
// The absolute host path of an existing file: a DOS path as it is, a relative name in directory
// (a DOS path, may be empty) or else in the current directory; "" when there is no such file.
std::string FindDocument(std::string_view file, std::string_view directory);

}  // namespace platform

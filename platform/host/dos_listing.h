// Names in DOS directories, seen through the DOS path view: making a name absolute, matching
// it against a pattern, and listing a directory's files and subdirectories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// name taken relative to the DOS directory cwd ("c:\home\ann"), with "." and ".." resolved:
// "x.exe", "..\x.exe", "\x.exe" and "c:x.exe" all come out as full paths on the drive.
std::string DosAbsolute(std::string_view name, std::string_view cwd);
// A DOS wildcard match without regard to case: "*" any run of characters, "?" one; a pattern
// ending in ".*" also matches names without a dot.
bool DosMatch(std::string_view name, std::string_view pattern);
bool HasWildcards(std::string_view name);
bool IsDosFile(std::string_view dosPath);
bool IsDosDirectory(std::string_view dosPath);
// The regular files of a directory that match pattern, and its subdirectories; hidden names
// (starting with ".") are left out. Both are empty when the directory cannot be read.
std::vector<std::string> DosFiles(std::string_view dosDir, std::string_view pattern);
std::vector<std::string> DosDirectories(std::string_view dosDir);
// The files that match pattern and every other regular file the user may run.
std::vector<std::string> DosPrograms(std::string_view dosDir, std::string_view pattern);

}  // namespace platform

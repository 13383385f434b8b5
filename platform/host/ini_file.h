// Initialisation files of the "[Section]" and "key=value" kind (win.ini, desktop entries), read
// through the DOS text reader: only regular files, and no more of one than a real one holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What of an initialisation file is read; the rest of a longer file is not looked at.
constexpr std::size_t kIniFileLimit = 1 << 20;

// The value of key in section of the file at dosPath, white space around it trimmed; section
// and key compare without regard to case, lines beginning with ";" are comments. "" when the
// file, the section or the key is missing.
std::string IniValue(const std::string& dosPath, std::string_view section, std::string_view key);
// The same for a file named by its host path.
std::string IniValueOfHostFile(const std::string& hostPath, std::string_view section,
                               std::string_view key);
// The rest of the first line that begins with prefix exactly, in whatever section, with its
// line end as "\n"; "" when no line does.
std::string IniLineAfter(const std::string& dosPath, std::string_view prefix);

}  // namespace platform

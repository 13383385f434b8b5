/*
 * Looks up single values by scanning the file from the top on each call; nothing is cached. Both
 * value lookups share ValueIn and differ only in how the reader is opened. A reader that could not
 * open yields no lines, so a missing file ends in "" without a check.
 */
#include "platform/host/ini_file.h"

#include "platform/host/ascii_text.h"
#include "platform/host/dos_text_file.h"

namespace platform {

namespace {

std::string ValueIn(DosTextReader& file, std::string_view section, std::string_view key) {
  const std::string wantedSection = Lowered(section);
  const std::string wantedKey = Lowered(key);
  std::string line;
  bool inSection = false;
  while (file.ReadLine(line)) {
    std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      // "[ Desktop ]" matches "desktop". A header without "]" matches nothing and still ends the
      // section before it.
      std::size_t close = text.find(']');
      inSection = close != std::string_view::npos &&
                  Lowered(Trimmed(text.substr(1, close - 1))) == wantedSection;
      continue;
    }
    std::size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    // The first match wins, and the split is at the first "=": "a=b=c" has the value "b=c".
    if (Lowered(Trimmed(text.substr(0, equals))) == wantedKey) {
      return std::string(Trimmed(text.substr(equals + 1)));
    }
  }
  return "";
}

}  // namespace

std::string IniValue(const std::string& dosPath, std::string_view section, std::string_view key) {
  DosTextReader file(dosPath.c_str(), kIniFileLimit);
  return ValueIn(file, section, key);
}

std::string IniValueOfHostFile(const std::string& hostPath, std::string_view section,
                               std::string_view key) {
  DosTextReader file(DosTextReader::HostPath{hostPath}, kIniFileLimit);
  return ValueIn(file, section, key);
}

std::string IniLineAfter(const std::string& dosPath, std::string_view prefix) {
  DosTextReader file(dosPath.c_str(), kIniFileLimit);
  std::string line;
  while (file.ReadLine(line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
  }
  return "";
}

}  // namespace platform

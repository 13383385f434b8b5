/*
 * Splits dropped text into lines and sorts each name into the paths to take or the names refused.
 * A URI passes the scheme and host check, then percent decoding, and then, like a plain path, the
 * check for characters the DOS path view cannot hold; the first step to fail sets the reason. A
 * refused line does not stop the ones after it.
 */
#include "platform/uri_list.h"

#include <cctype>
#include <optional>

#include "platform/shortened_text.h"

namespace platform {

namespace {

// Only text is folded, so start has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes in a single pass: "%20" becomes 2 * 16 + 0 = 32, a space, while "%2541" becomes "%41"
// and stays so. One bad escape refuses the whole text.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%41" passes at its end, "%4" does not.
    int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// The path of a file URI on this machine, still %XX-encoded: what follows "file://" and an
// empty or "localhost" host.
std::optional<std::string_view> LocalFileOf(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!StartsWithNoCase(uri, kScheme)) return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view host = rest.substr(0, slash);
  // The length test keeps a host such as "localhost2" from passing on its prefix.
  if (!host.empty() && !(host.size() == 9 && StartsWithNoCase(host, "localhost"))) {
    return std::nullopt;
  }
  // The slash stays, which makes the result an absolute path.
  return rest.substr(slash);
}

// Why a path cannot be taken into the DOS path view, or nothing when it can.
std::optional<DropRefusal> DosViewFault(const std::string& path) {
  // Read as unsigned, so that UTF-8 bytes from 0x80 up do not count as control characters. Running
  // after the decoding, this also catches "%0A".
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7F) return DropRefusal::ControlCharacter;
  }
  if (path.find('\\') != std::string::npos) return DropRefusal::Backslash;
  return std::nullopt;
}

// A name as a box can show it: its control characters as "?", a long one shortened.
std::string ShownName(std::string_view line) {
  constexpr int kShownCharacters = 160;
  std::string shown(line);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return ShortenedToWidth(shown, kShownCharacters,
                          [](std::string_view text) { return static_cast<int>(text.size()); });
}

void ReadLine(std::string_view line, DroppedNames& names) {
  if (line.empty() || line.front() == '#') return;
  std::optional<std::string> path;
  DropRefusal why = DropRefusal::NotLocalFile;
  if (line.front() == '/') {
    path = std::string(line);
  } else if (std::optional<std::string_view> encoded = LocalFileOf(line)) {
    path = PercentDecoded(*encoded);
    if (!path) why = DropRefusal::Malformed;
  }
  if (path) {
    std::optional<DropRefusal> fault = DosViewFault(*path);
    if (!fault) {
      names.paths.push_back(*path);
      return;
    }
    why = *fault;
  }
  // The name shown is the line as it came, not its decoded form.
  names.refused.push_back({ShownName(line), why});
}

}  // namespace

DroppedNames ReadDroppedNames(std::string_view text) {
  DroppedNames names;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes the rest.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadLine(line, names);
  }
  return names;
}

}  // namespace platform

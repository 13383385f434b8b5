// Desktop entries read with GLib's key file parser, which knows the format's escapes, list
// separators and localised keys.
#include "platform/host/desktop_entry.h"

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/command_line.h"
#include "platform/host/dos_path.h"
#include "platform/host/program_search.h"

namespace platform {

namespace {

constexpr char kGroup[] = "Desktop Entry";

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

// A string key, "" when it is missing; localised keys in the user's language.
std::string StringKey(GKeyFile* file, const char* key, bool localised = false) {
  gchar* value = localised ? g_key_file_get_locale_string(file, kGroup, key, nullptr, nullptr)
                           : g_key_file_get_string(file, kGroup, key, nullptr);
  std::string text = value ? value : "";
  g_free(value);
  return text;
}

// What Exec's field codes of the entry itself stand for: %c its Name in the user's language,
// %k its location.
struct EntryFields {
  std::string name;
  std::string location;
};

// A word of Exec with its field codes replaced: %c and %k by the entry's name and location;
// %f %F %u %U (the files or addresses to open), %i (the icon) and the deprecated ones dropped;
// %% a percent sign.
std::string ExpandedFieldCodes(const std::string& word, const EntryFields& fields) {
  std::string plain;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%' || i + 1 == word.size()) {
      plain += word[i];
      continue;
    }
    switch (word[++i]) {
      case '%':
        plain += '%';
        break;
      case 'c':
        plain += fields.name;
        break;
      case 'k':
        plain += fields.location;
        break;
      default:
        break;
    }
  }
  return plain;
}

// Exec split into its words by the format's quoting rules, field codes expanded or dropped.
std::optional<std::vector<std::string>> CommandWords(const std::string& exec,
                                                     const EntryFields& fields = {}) {
  gint count = 0;
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(exec.c_str(), &count, &argv, nullptr)) return std::nullopt;
  std::vector<std::string> words;
  for (gint i = 0; i < count; ++i) {
    std::string word = ExpandedFieldCodes(argv[i], fields);
    if (!word.empty()) words.push_back(word);
  }
  g_strfreev(argv);
  return words;
}

// Whether the program TryExec names is installed: an absolute path that may be run, or a name
// found along PATH. An entry without TryExec counts as installed.
bool TryExecInstalled(const std::string& tryExec) {
  if (tryExec.empty()) return true;
  if (tryExec.front() != '/') return !FindOnPath(tryExec).empty();
  std::error_code error;
  return std::filesystem::is_regular_file(tryExec, error) && ::access(tryExec.c_str(), X_OK) == 0;
}

// The desktop's terminal, given the command to run in it.
std::vector<std::string> InTerminal(std::vector<std::string> words) {
  std::string terminal =
      FindOnPath("x-terminal-emulator").empty() ? "xterm" : "x-terminal-emulator";
  words.insert(words.begin(), {terminal, "-e"});
  return words;
}

// The entry's key file, or null when the file is none or has no [Desktop Entry] group.
KeyFile Load(const std::string& hostPath) {
  KeyFile file(g_key_file_new());
  if (!g_key_file_load_from_file(file.get(), hostPath.c_str(), G_KEY_FILE_NONE, nullptr) ||
      !g_key_file_has_group(file.get(), kGroup)) {
    return nullptr;
  }
  return file;
}

}  // namespace

bool IsDesktopEntryName(std::string_view path) {
  constexpr std::string_view kEnd = ".desktop";
  if (path.size() <= kEnd.size()) return false;
  std::string_view end = path.substr(path.size() - kEnd.size());
  return std::equal(end.begin(), end.end(), kEnd.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

DesktopEntryFault ReadDesktopLaunch(std::string_view dosPath, DesktopLaunch& launch) {
  KeyFile file = Load(ToHostPath(dosPath));
  if (!file) return DesktopEntryFault::Unreadable;
  if (g_key_file_get_boolean(file.get(), kGroup, "Hidden", nullptr)) {
    return DesktopEntryFault::Deleted;
  }
  if (StringKey(file.get(), "Type") != "Application") return DesktopEntryFault::NotApplication;
  if (!TryExecInstalled(StringKey(file.get(), "TryExec"))) return DesktopEntryFault::NotInstalled;
  std::string name = StringKey(file.get(), "Name", true);
  std::optional<std::vector<std::string>> words =
      CommandWords(StringKey(file.get(), "Exec"), {name, std::string(dosPath)});
  if (!words || words->empty()) return DesktopEntryFault::NoCommand;
  if (g_key_file_get_boolean(file.get(), kGroup, "Terminal", nullptr)) {
    words = InTerminal(std::move(*words));
  }
  std::string command;
  for (const std::string& word : *words) command += (command.empty() ? "" : " ") + QuoteWord(word);
  std::string directory = StringKey(file.get(), "Path");
  launch.title = name;
  launch.command = command;
  launch.directory = directory.empty() ? "" : ToDosPath(directory);
  return DesktopEntryFault::None;
}

std::string ExecProgramOf(const std::string& hostPath) {
  KeyFile file = Load(hostPath);
  if (!file) return "";
  std::optional<std::vector<std::string>> words = CommandWords(StringKey(file.get(), "Exec"));
  if (!words) return "";
  for (const std::string& word : *words) {
    bool setting = word.find('=') != std::string::npos && word[0] != '/';
    if (word != "env" && !setting) return word;
  }
  return "";
}

}  // namespace platform

/*
 * Keeps font matches in a text file of tab-separated lines: a header, a stamp, one line for each
 * path the matches depend on, and one for each match. The constructor loads the file and drops
 * everything if any line disagrees with the present state. Keep changes only the map in memory;
 * WriteChanges collects the paths to track and has Write replace the file. ReadMatch and MatchLine
 * must agree on the order of fields, so a new layout means changing both, kMatchFields, and
 * kHeader so that older files are rejected.
 */
#include "platform/fonts/kept_matches.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr const char* kHeader = "pellago-font-matches 1";
constexpr std::streamoff kLargestFile = 1 << 16;

// A field is written only where it can be read back: no tab, no line end.
bool Plain(const std::string& text) {
  // A tab would split the field and a line end would split the record when read back.
  return text.find_first_of("\t\n\r") == std::string::npos;
}

// The path's modification time and size, as a field; "absent" where there is nothing.
std::string StateOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return "absent";
  // A time of 5 s and 20 ns with a size of 300 gives "5.20:300". It is only compared as text, so
  // the nanoseconds need no padding. For a folder, the time changes when an entry is added or
  // removed.
  return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) +
         ":" + std::to_string(status.st_size);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

bool ToInt(const std::string& text, int& value) {
  char* end = nullptr;
  long read = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, as strtol then stops at the terminator and *end is zero. A
  // number too large for long comes back as the limit of long, which the range check also refuses.
  if (text.empty() || *end || read < -1000000 || read > 1000000) return false;
  value = static_cast<int>(read);
  return true;
}

bool ToFlag(const std::string& text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

std::string Flag(bool value) {
  return value ? "1" : "0";
}

// match, families, bold, pixels, file, index, pixel size, antialias, hinting, hint style,
// autohint, embolden, embedded bitmaps, Type 1.
constexpr std::size_t kMatchFields = 14;

bool ReadMatch(const std::vector<std::string>& f, MatchKey& key, MatchedFont& font) {
  if (f.size() != kMatchFields || f[4].empty()) return false;
  key.families = f[1];
  font.file = f[4];
  int size = 0;
  // Stops at the first bad field, leaving key and font partly filled; Read then discards them with
  // the whole file.
  bool read = ToFlag(f[2], key.bold) && ToInt(f[3], key.pixels) && ToInt(f[5], font.index) &&
              ToInt(f[6], size) && ToFlag(f[7], font.antialias) && ToFlag(f[8], font.hinting) &&
              ToInt(f[9], font.hintStyle) && ToFlag(f[10], font.autohint) &&
              ToFlag(f[11], font.embolden) && ToFlag(f[12], font.embeddedBitmap) &&
              ToFlag(f[13], font.typeOne);
  // The size is stored in thousandths of a pixel: 10.5 is written as 10500 and read back as 10.5.
  font.pixelSize = size / 1000.0;
  return read && size > 0;
}

std::string MatchLine(const MatchKey& key, const MatchedFont& font) {
  return "match\t" + key.families + "\t" + Flag(key.bold) + "\t" + std::to_string(key.pixels) +
         "\t" + font.file + "\t" + std::to_string(font.index) + "\t" +
         std::to_string(static_cast<long>(font.pixelSize * 1000 + 0.5)) + "\t" +
         Flag(font.antialias) + "\t" + Flag(font.hinting) + "\t" + std::to_string(font.hintStyle) +
         "\t" + Flag(font.autohint) + "\t" + Flag(font.embolden) + "\t" +
         Flag(font.embeddedBitmap) + "\t" + Flag(font.typeOne);
}

// A variable counts only when it holds an absolute path. With neither usable the result is empty,
// and Read and Write then return false at once.
std::string ThisUsersFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/pellago/font-matches";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/pellago/font-matches";
  return "";
}

// Where a user's fontconfig configuration may be, whether or not it is there now.
std::vector<std::string> UserConfigurationPlaces() {
  std::vector<std::string> places;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string base = config && config[0] == '/' ? std::string(config)
                     : home && home[0] == '/'   ? std::string(home) + "/.config"
                                                : "";
  // Missing places are listed too: once such a file is created its state is no longer "absent",
  // and the kept matches stop being valid.
  if (!base.empty()) {
    places.push_back(base + "/fontconfig/fonts.conf");
    places.push_back(base + "/fontconfig/conf.d");
  }
  if (home && home[0] == '/') {
    places.push_back(std::string(home) + "/.fonts.conf");
    places.push_back(std::string(home) + "/.fonts.conf.d");
  }
  return places;
}

void Append(std::vector<std::string>& paths, FcStrList* list) {
  // Takes over the list and frees it; the strings belong to the list, so they are copied first.
  if (!list) return;
  while (FcChar8* path = FcStrListNext(list)) paths.emplace_back(reinterpret_cast<char*>(path));
  FcStrListDone(list);
}

void MakeFolderOf(const std::string& path) {
  // Starts past the leading slash: "/a/b/c" makes "/a" and then "/a/b", but not the last part.
  // Results are ignored because a folder usually exists already; a real failure shows when Write
  // opens its file.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace

std::string FontconfigStamp() {
  std::string stamp = "fontconfig " + std::to_string(FcGetVersion());
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const char* value = std::getenv(name);
    // An unset variable gives "NAME-" and an empty one "NAME=", so the two states make different
    // stamps.
    stamp += std::string(" ") + name + (value ? "=" + std::string(value) : "-");
  }
  return stamp;
}

KeptMatches::KeptMatches(std::string path, std::string stamp)
    : path_(std::move(path)), stamp_(std::move(stamp)) {
  // Read may have stored some matches before it met a bad line, and none of them may be used.
  if (!Read()) matches_.clear();
}

KeptMatches& KeptMatches::OfThisUser() {
  // Built on the first call, so the file is read once and the environment is taken as it is at
  // that moment.
  static KeptMatches kept(ThisUsersFile(), FontconfigStamp());
  return kept;
}

bool KeptMatches::Read() {
  if (path_.empty()) return false;
  std::ifstream in(path_);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  if (in.tellg() > kLargestFile) return false;
  in.seekg(0);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  if (!std::getline(in, line) || line != "stamp\t" + stamp_) return false;
  while (std::getline(in, line)) {
    std::vector<std::string> fields = Fields(line);
    if (fields.size() == 3 && fields[0] == "path") {
      // One changed path rejects the whole file, since which match depends on which path is not
      // recorded.
      if (StateOf(fields[2]) != fields[1]) return false;
      continue;
    }
    MatchKey key;
    MatchedFont font;
    if (fields.empty() || fields[0] != "match" || !ReadMatch(fields, key, font)) return false;
    matches_[key] = font;
  }
  return true;
}

const MatchedFont* KeptMatches::Find(const MatchKey& key) const {
  auto found = matches_.find(key);
  // The pointer leads into the map and stays good when other matches are added; keeping the same
  // key again overwrites what it points to.
  return found == matches_.end() ? nullptr : &found->second;
}

void KeptMatches::Keep(const MatchKey& key, const MatchedFont& font) {
  if (!Plain(key.families) || !Plain(font.file) || font.file.empty()) return;
  matches_[key] = font;
  changed_ = true;
}

bool KeptMatches::Write(const std::vector<std::string>& tracked) const {
  if (path_.empty() || !Plain(stamp_)) return false;
  std::string text = std::string(kHeader) + "\nstamp\t" + stamp_ + "\n";
  std::vector<std::string> paths = tracked;
  // The matched files are tracked as well, so replacing a font file ends the validity of the
  // matches.
  for (const auto& [key, font] : matches_) paths.push_back(font.file);
  for (const std::string& path : paths) {
    // A path the file cannot name could change unseen: then nothing is kept.
    if (!Plain(path)) return false;
    text += "path\t" + StateOf(path) + "\t" + path + "\n";
  }
  for (const auto& [key, font] : matches_) text += MatchLine(key, font) + "\n";
  MakeFolderOf(path_);
  // The process id keeps two running copies from writing to the same temporary file. It lies in
  // the same folder as the target, so the rename replaces the old file in one step and a reader
  // sees either the old text or the new.
  std::string beside = path_ + "." + std::to_string(getpid());
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(beside, std::ios::trunc);
    if (!(out << text) || !out.flush()) {
      std::remove(beside.c_str());
      return false;
    }
  }
  if (std::rename(beside.c_str(), path_.c_str()) != 0) {
    std::remove(beside.c_str());
    return false;
  }
  return true;
}

void KeptMatches::WriteChanges() {
  // Returning here also spares a run that matched nothing new from setting up fontconfig, which
  // the calls below would do.
  if (!changed_) return;
  // Cleared before the write, so a failed write is not tried again until another match is kept.
  changed_ = false;
  std::vector<std::string> tracked = UserConfigurationPlaces();
  Append(tracked, FcConfigGetConfigFiles(nullptr));
  Append(tracked, FcConfigGetConfigDirs(nullptr));
  Append(tracked, FcConfigGetFontDirs(nullptr));
  Write(tracked);
}

}  // namespace platform

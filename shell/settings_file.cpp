// The settings file pellago.ini beside the program: a [Settings] section of 18 keys, then one
// section per launch list. Every save writes the whole file anew; every load reads it from the
// first line.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/launch_item.h"
#include "model/stored_text.h"
#include "model/str.h"
#include "platform/host/control_chars.h"
#include "platform/host/dos_path.h"
#include "platform/host/dos_text_file.h"
#include "shell/box_flood.h"
#include "shell/pellago.h"

namespace {

constexpr const char* kInvalidEntryCaption = "Pellago - Invalid Ini File Entry";
// Far more than 20 lists of programs ever take; a larger file is no settings file to read.
constexpr std::size_t kSettingsFileLimit = 8 << 20;
constexpr const char* kTooLargeReason =
    "the settings file is larger than 8 MB and was not read; it is kept as it is";
constexpr std::size_t kSectionNameSize = 81;
// An invalid line is shown up to this length: a box cannot show more to anyone.
constexpr std::size_t kShownLineLength = 255;

// One key of the settings section: a number key names its 16-bit field, a text key its
// character field and that field's size.
struct SettingKey {
  const char* key;  // with its "="
  int16_t* number;
  char* text;
  std::size_t size;
};

// The keys in the order they are written and matched; reader and writer share this table.
std::array<SettingKey, 18> SettingKeys(PellagoBar& bar) {
  auto number = [](const char* key, int16_t& field) { return SettingKey{key, &field, nullptr, 0}; };
  auto text = [](const char* key, char* field, std::size_t size) {
    return SettingKey{key, nullptr, field, size};
  };
  return {{
      number("X=", bar.Attr.X),
      number("Y=", bar.Attr.Y),
      number("AlwaysOnTop=", bar.IsAlwaysOnTop),
      number("Minimized=", bar.IsMinimized),
      number("NumVScreens=", bar.NumVScreens),
      number("HideControlWhenMin=", bar.ControlHideMin),
      number("HideTimeWhenMin=", bar.TimeHideMin),
      number("HideVScreenWhenMin=", bar.VScreenHideMin),
      number("HideViewerWhenMin=", bar.ViewHideMin),
      number("HidePrinterWhenMin=", bar.PrintHideMin),
      number("HideLaunchWhenMin=", bar.LaunchHideMin),
      number("Sound=", bar.IsNoisy),
      text("StartUpSound=", bar.StartUpSound, sizeof bar.StartUpSound),
      text("AlarmSound=", bar.AlarmSound, sizeof bar.AlarmSound),
      text("AlarmTime=", bar.AlarmTime, sizeof bar.AlarmTime),
      text("Font=", bar.TextFont, sizeof bar.TextFont),
      number("FontSize=", bar.FontSize),
      text("Viewer=", bar.ViewerPgm, sizeof bar.ViewerPgm),
  }};
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string IniFileName(const char* programDir) {
  return std::string(programDir) + "\\pellago.ini";
}

void ApplySetting(PellagoBar& bar, const char* line) {
  for (const SettingKey& key : SettingKeys(bar)) {
    if (!StartsWith(line, key.key)) continue;
    const char* value = line + std::strlen(key.key);
    if (key.number) {
      *key.number = atoi16(value);
    } else {
      copytext(key.text, value, key.size);
    }
    return;
  }
}

// Splits a list line "title=path;working directory" into a new launch item. The line ends at
// its first ";". Without a "=" the whole line is the path; with a "=" only after the ";" the
// whole line is the title.
LaunchItem* ItemFromLine(std::string line) {
  char* text = line.data();
  char* equals = std::strchr(text, '=');
  char* semicolon = std::strchr(text, ';');
  const char* wdir = "";
  if (semicolon) {
    *semicolon = '\0';
    wdir = semicolon + 1;
  }
  if (!equals) return NewLaunchItem("", text, wdir);
  if (semicolon && equals > semicolon) return NewLaunchItem(text, "", wdir);
  *equals = '\0';
  return NewLaunchItem(text, equals + 1, wdir);
}

void WriteSettings(DosTextWriter& file, PellagoBar& bar) {
  file.Write("[Settings]\n");
  for (const SettingKey& key : SettingKeys(bar)) {
    if (key.number) {
      file.Printf("%s%d\n", key.key, *key.number);
    } else {
      file.Printf("%s%s\n", key.key, StoredText(key.text).c_str());
    }
  }
}

// What a saved file holds when the bar has no lists, so that no file is ever without one.
void WriteDefaultList(DosTextWriter& file) {
  file.Write("[Launch Item 0]\nTitle=New\nFile Manager=winfile.exe\nNotepad=notepad\n");
}

bool IsGroupList(LList& list) {
  return list.NumItems() > 1 && IsGroupItem(list.Nth(1));
}

void WriteList(DosTextWriter& file, LList& list, int index) {
  if (IsGroupList(list)) {
    file.Printf("[Launch Group %d]\n", index);
    void* item = list.First();
    for (int written = 0; item && written < 2; ++written, item = list.Next()) {
      file.Printf("%s=%s\n", StoredTitle(ItemTitle(item)).c_str(),
                  StoredPath(ItemPath(item)).c_str());
    }
    return;
  }
  if (list.NumItems() == 0) return;
  file.Printf("[Launch Item %d]\n", index);
  for (void* item = list.First(); item; item = list.Next()) {
    file.Printf("%s=%s;%s\n", StoredTitle(ItemTitle(item)).c_str(),
                StoredPath(ItemPath(item)).c_str(), StoredText(ItemWDir(item)).c_str());
  }
}

// Writes the whole file; false with the reason when it could not be written.
bool WriteSettingsFile(PellagoBar& bar, std::string& reason) {
  DosTextWriter file(IniFileName(bar.strCurDir).c_str());
  if (file.IsOpen()) {
    WriteSettings(file, bar);
    if (bar.numlists == 0) WriteDefaultList(file);
    for (int i = 0; i < bar.numlists; ++i) WriteList(file, *bar.LaunchList[i], i);
    // A file that could not be written whole leaves the old one in place.
    if (file.Commit()) return true;
  }
  reason = file.Error();
  return false;
}

void SayListFull(PellagoBar& bar, int list) {
  char text[128];
  std::snprintf(text, sizeof text,
                "Launch list %d holds as many items as a list can: its further lines were "
                "not loaded",
                list + 1);
  MessageBox(bar.HWindow, text, kInvalidEntryCaption, MB_OK);
}

void SayTooLarge(PellagoBar& bar, const std::string& fileName) {
  std::string text = "The settings file " + platform::ToHostPath(fileName) +
                     " is larger than 8 MB, more than settings ever take: it was not read, and "
                     "it is kept as it is. The bar starts without its lists and settings.";
  if (bar.IsNoisy) MessageBeep(MB_ICONHAND);
  MessageBox(bar.HWindow, text.c_str(), kAppName, MB_OK | MB_ICONHAND);
}

}  // namespace

void PellagoBar::IniSave() {
  if (settingsTooLarge_) {
    saveError_ = kTooLargeReason;
  } else if (WriteSettingsFile(*this, saveError_)) {
    IsChanged = 0;
    saveError_.clear();
    saveFailureShown_ = false;
    return;
  }
  // The changes stay pending for the next save moment; the user hears of it once, not at each.
  if (saveFailureShown_ || ending_) return;
  saveFailureShown_ = true;
  std::string text = "Settings could not be saved: " + saveError_;
  if (IsNoisy) MessageBeep(MB_ICONHAND);
  MessageBox(HWindow, text.c_str(), kAppName, MB_OK | MB_ICONHAND);
}

void PellagoBar::IniLoad() {
  numlists = 0;
  int current = -1;
  char section[kSectionNameSize] = "";

  const std::string fileName = IniFileName(strCurDir);
  DosTextWriter::RemoveLeftovers(fileName.c_str());
  DosTextReader file(fileName.c_str(), kSettingsFileLimit);
  settingsTooLarge_ = file.IsOpen() && file.Size() > kSettingsFileLimit;
  if (settingsTooLarge_) {
    SayTooLarge(*this, fileName);
    return;
  }
  if (!file.IsOpen()) return;
  BoxFlood invalidLines("%d further invalid lines were skipped");
  bool saidFull[kMaxLaunchLists] = {};
  std::string line;
  while (file.ReadLine(line)) {
    RemoveCR(line.data());
    // A hand-edited line may hold tabs or other control characters, which no field takes.
    platform::RemoveControlChars(line.data());
    const char* text = line.c_str();
    if (text[0] == '[') {
      copytext(section, text);
      if (StartsWith(section, "[Launch")) {
        if (numlists >= kMaxLaunchLists) break;
        ++current;
        ++numlists;
      }
    } else if (StartsWith(section, "[Settings")) {
      ApplySetting(*this, text);
    } else if (StartsWith(section, "[Launch")) {
      LaunchItem* item = ItemFromLine(text);
      if (item && !LaunchList[current]->Append(item)) {
        std::free(item);
        if (!saidFull[current]) SayListFull(*this, current);
        saidFull[current] = true;
      }
      if (StartsWith(section, "[Launch Group") && !StartsWith(text, "Title=")) {
        LoadGroup(current, line.data());
      }
    } else {
      std::string shown(text, strnlen(text, kShownLineLength));
      invalidLines.Show(HWindow, shown.c_str(), kInvalidEntryCaption, MB_OK, kInvalidEntryCaption);
    }
  }
}

void PellagoBar::LoadGroup(int, char*) {}

void PellagoBar::RemoveCR(char* str) {
  if (char* lineFeed = std::strchr(str, '\n')) *lineFeed = '\0';
}

/*
 * Starts the recording bar and builds the data its tests use. StartRecordingBar sets rec before
 * ForgetStartUp clears the records through it, so a test sees only what happens after start-up.
 */
#include "tests/unit/support/recording_bar.h"

#include <cstdlib>

#include "model/launch_item.h"
#include "model/str.h"

RecordingBar& RecordingBarTest::StartRecordingBar() {
  rec = &StartBarOf<RecordingBar>();
  ForgetStartUp();
  return *rec;
}

void RecordingBarTest::ForgetStartUp() {
  rec->calls.clear();
  sim.texts.clear();
  sim.clips.clear();
  sim.menus.clear();
}

namespace {

void* NewLaunchItem(const char* title, const char* path) {
  // Zeroed memory leaves the fields not copied here, such as the working directory, empty.
  void* item = std::calloc(1, kLaunchItemSize);
  copytext(ItemTitle(item), title, kItemTitleSize);
  copytext(ItemPath(item), path, kItemPathSize);
  return item;
}

}  // namespace

void AddLaunchList(PellagoBar& bar, const char* name, const std::vector<std::string>& titles) {
  LList& list = *bar.LaunchList[bar.numlists++];
  list.Append(NewLaunchItem("Title", name));
  for (const std::string& title : titles) list.Append(NewLaunchItem(title.c_str(), "notepad"));
}

time_t LocalTime(int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 5;
  when.tm_mday = 14;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  // Lets mktime work out whether daylight saving applies on that June day, so the hour stays the
  // local clock's.
  when.tm_isdst = -1;
  return std::mktime(&when);
}

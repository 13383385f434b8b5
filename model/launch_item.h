// A launch item: one block of three terminated texts at fixed places, as a launch list's node
// holds it and the settings file stores it. Item 0 of every list is its header item, whose title
// is "Title" and whose path is the list's name. Items are std::malloc'ed, as LList expects.
#pragma once

#include <cstddef>

constexpr std::size_t kItemTitleOffset = 0;
constexpr std::size_t kItemTitleSize = 81;  // 80 characters and the terminator
constexpr std::size_t kItemPathOffset = 81;
constexpr std::size_t kItemPathSize = 128;  // 127 characters and the terminator
constexpr std::size_t kItemWDirOffset = 209;
constexpr std::size_t kItemWDirSize = 128;
constexpr std::size_t kLaunchItemSize = 337;

struct LaunchItem {
  char Title[kItemTitleSize];
  char Path[kItemPathSize];
  char WDir[kItemWDirSize];
};
static_assert(sizeof(LaunchItem) == kLaunchItemSize);
static_assert(offsetof(LaunchItem, Path) == kItemPathOffset);
static_assert(offsetof(LaunchItem, WDir) == kItemWDirOffset);

inline char* ItemTitle(void* item) {
  return static_cast<LaunchItem*>(item)->Title;
}
inline char* ItemPath(void* item) {
  return static_cast<LaunchItem*>(item)->Path;
}
inline char* ItemWDir(void* item) {
  return static_cast<LaunchItem*>(item)->WDir;
}

// An item titled "GROUP" (exactly) stands for a program-manager group named by its path; a
// list whose item 1 is one is a group list.
bool IsGroupItem(void* item);

// A new item with its three texts cut to their fields; null when memory cannot be had.
LaunchItem* NewLaunchItem(const char* title, const char* path, const char* wdir);
// Writes the three texts into an existing item, each cut to its field.
void FillLaunchItem(LaunchItem* item, const char* title, const char* path, const char* wdir);

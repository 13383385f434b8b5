// A launch item: one block of three terminated texts at fixed places, as a launch list's node
// holds it and the settings file stores it. Item 0 of every list is its header item, whose path
// is the list's name.
#pragma once

#include <cstddef>

constexpr std::size_t kItemTitleOffset = 0;
constexpr std::size_t kItemTitleSize = 81;  // 80 characters and the terminator
constexpr std::size_t kItemPathOffset = 81;
constexpr std::size_t kItemPathSize = 128;
constexpr std::size_t kItemWDirOffset = 209;
constexpr std::size_t kItemWDirSize = 128;
constexpr std::size_t kLaunchItemSize = 337;

inline char* ItemTitle(void* item) {
  return static_cast<char*>(item) + kItemTitleOffset;
}
inline char* ItemPath(void* item) {
  return static_cast<char*>(item) + kItemPathOffset;
}
inline char* ItemWDir(void* item) {
  return static_cast<char*>(item) + kItemWDirOffset;
}

// A launch list's entry: one std::malloc'ed block of 337 characters holding three terminated
// texts at fixed places. Item 0 of a list is its header (title "Title", path = the list's name).
#pragma once

#include <cstddef>

constexpr std::size_t kItemTitleOffset = 0;
constexpr std::size_t kItemTitleSize = 81;  // 80 characters and the terminator
constexpr std::size_t kItemPathOffset = 81;
constexpr std::size_t kItemPathSize = 128;  // the command line
constexpr std::size_t kItemWDirOffset = 209;
constexpr std::size_t kItemWDirSize = 128;  // the working directory, may be empty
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

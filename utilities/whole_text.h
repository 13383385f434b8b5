// Joining texts into a fixed-size field only when they fit whole: a command line that had to be
// cut would name some other file.
#pragma once

#include <cstddef>
#include <initializer_list>

// Writes the parts one after the other into dst, a field of size bytes, and returns true; when
// they do not fit with the terminator, leaves dst empty and returns false.
bool JoinWhole(char* dst, std::size_t size, std::initializer_list<const char*> parts);

template <std::size_t N>
bool JoinWhole(char (&dst)[N], std::initializer_list<const char*> parts) {
  return JoinWhole(dst, N, parts);
}

/*
 * Measures all the parts before copying any, so a refused join leaves no cut text behind.
 */
#include "utilities/whole_text.h"

#include <cstring>

bool JoinWhole(char* dst, std::size_t size, std::initializer_list<const char*> parts) {
  if (size == 0) return false;
  std::size_t total = 0;
  for (const char* part : parts) total += std::strlen(part);
  dst[0] = '\0';
  // The terminator needs a byte: 255 characters fit 256, 256 don't.
  if (total >= size) return false;
  char* end = dst;
  for (const char* part : parts) {
    std::size_t length = std::strlen(part);
    std::memcpy(end, part, length);
    end += length;
  }
  *end = '\0';
  return true;
}

/*
 * Lowers, copies and reads terminated text in the caller's own buffers; a null source copies as
 * empty and reads as 0.
 */
#include "model/str.h"

#include <cctype>
#include <cstring>

char* strtolower(char* str) {
  for (char* c = str; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  }
  return str;
}

char* copytext(char* dst, const char* src, std::size_t size) {
  if (size == 0) return dst;
  std::size_t n = src ? strnlen(src, size - 1) : 0;
  if (n) std::memmove(dst, src, n);
  dst[n] = '\0';
  return dst;
}

int16_t atoi16(const char* text) {
  if (!text) return 0;
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Unsigned arithmetic wraps instead of overflowing, so long numbers keep defined low bits: 65537
  // gives 1 and -32769 gives 32767.
  uint32_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10u + static_cast<uint32_t>(*text - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

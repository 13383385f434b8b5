// String helpers on terminated character arrays. None allocates.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns A to Z into a to z in place; every other byte stays. Returns str.
char* strtolower(char* str);

// The number at the start of text by the C atoi rule (leading white space, a sign, decimal
// digits up to the first other character, 0 without digits), computed in 32 bits and kept as
// its low 16 bits.
int16_t atoi16(const char* text);

// Copies src into a field of size bytes, cutting it to size - 1 characters; returns dst.
char* copytext(char* dst, const char* src, std::size_t size);
template <std::size_t N>
char* copytext(char (&dst)[N], const char* src) {
  return copytext(dst, src, N);
}

#include "platform/x11/host_text.h"

#include <cstdint>

namespace platform::x11 {

namespace {

// How much of a text reads as UTF-8.
struct Utf8Scan {
  std::size_t validBytes = 0;  // the length of its valid start
  bool cutAtEnd = false;       // the rest is one character the end of the text cuts short
  bool multiByte = false;      // the valid start holds a character of more than one byte
};

Utf8Scan ScanUtf8(const std::string& text) {
  Utf8Scan scan;
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (lead < 0x80) {
      extra = 0;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3;
    } else {
      break;
    }
    std::size_t k = 1;
    while (k <= extra && i + k < text.size() &&
           (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) {
      ++k;
    }
    if (k <= extra) {
      scan.cutAtEnd = i + k == text.size();
      break;
    }
    scan.multiByte = scan.multiByte || extra > 0;
    i += extra + 1;
  }
  scan.validBytes = i;
  return scan;
}

// Code page 1252 at 0x80 to 0x9F; the rest of the upper half is Latin-1. 0 marks the unused.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string ToUtf8(const std::string& text) {
  Utf8Scan scan = ScanUtf8(text);
  if (scan.validBytes == text.size()) return text;
  // UTF-8 that a bounded copy cut inside its last character (a long window title): the whole
  // characters. A lone lead byte at the end of a plain text is rather a 1252 letter.
  if (scan.cutAtEnd && scan.multiByte) return text.substr(0, scan.validBytes);
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    uint32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0)
      code = kCp1252High[byte - 0x80] ? kCp1252High[byte - 0x80] : '?';
    AppendUtf8(out, code);
  }
  return out;
}

std::string CutToBytes(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Back over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string LiteralLabel(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

}  // namespace platform::x11

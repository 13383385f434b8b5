#include "platform/common/host_text.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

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

// Code page 1252 as UTF-8, by glibc's converter. The bytes 1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) show as '?'.
std::string Cp1252ToUtf8(const std::string& text) {
  static const iconv_t converter = iconv_open("UTF-8", "CP1252");
  std::string out;
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter only the ASCII half is known.
    for (char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
  }
  // No character of 1252 takes more than three bytes in UTF-8.
  out.resize(text.size() * 3);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0 &&
         iconv(converter, &in, &inLeft, &at, &outLeft) == static_cast<std::size_t>(-1) &&
         errno == EILSEQ) {
    *at++ = '?';
    --outLeft;
    ++in;
    --inLeft;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace

std::string ToUtf8(const std::string& text) {
  Utf8Scan scan = ScanUtf8(text);
  if (scan.validBytes == text.size()) return text;
  // UTF-8 that a bounded copy cut inside its last character (a long window title): the whole
  // characters. A lone lead byte at the end of a plain text is rather a 1252 letter.
  if (scan.cutAtEnd && scan.multiByte) return text.substr(0, scan.validBytes);
  return Cp1252ToUtf8(text);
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

}  // namespace platform

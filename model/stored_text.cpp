/*
 * Checks a text for characters the settings file cannot hold and, separately, strips them for
 * writing. The checks return a message for the first fault they find; the Stored functions drop
 * the refused characters and keep the rest.
 */
#include "model/stored_text.h"

#include <cstring>

#include "platform/host/control_chars.h"

namespace {

std::string Without(std::string text, const char* refused) {
  std::string kept;
  for (char c : text) {
    if (!std::strchr(refused, c)) kept += c;
  }
  return kept;
}

}  // namespace

const char* TitleFault(const char* title) {
  if (platform::HasControlChars(title))
    return "A title can't hold a line break or control character";
  if (title[0] == '[') return "A title can't begin with \"[\"";
  if (std::strpbrk(title, "=;")) return "A title can't hold \"=\" or \";\"";
  return nullptr;
}

const char* PathFault(const char* path) {
  if (platform::HasControlChars(path)) return "A name can't hold a line break or control character";
  if (std::strchr(path, ';')) return "A name can't hold \";\"";
  return nullptr;
}

std::string StoredText(const char* text) {
  return platform::WithoutControlChars(text);
}

std::string StoredTitle(const char* title) {
  std::string stored = Without(StoredText(title), "=;");
  // Leading brackets are cut last, so one that comes to the front when others are dropped goes
  // too: "=[[ab" gives "ab".
  std::size_t start = stored.find_first_not_of('[');
  return start == std::string::npos ? std::string() : stored.substr(start);
}

std::string StoredPath(const char* path) {
  return Without(StoredText(path), ";");
}

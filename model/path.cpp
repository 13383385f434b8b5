/*
 * Cuts file and directory names out of backslash paths and makes a path's drive and directory
 * current. The directory functions copy the text into the caller's buffer first and cut it there.
 */
#include "model/path.h"

#include <cctype>
#include <cstring>

#include "platform/host/dos_dir.h"

char* getfilename(const char* path, char* filename) {
  std::size_t length = std::strlen(path);
  // The test comes before the decrement, so i runs from length - 1 down to 1: index 0 is skipped
  // and an empty path makes no pass.
  for (std::size_t i = length; i-- > 1;) {
    if (path[i] == '\\') {
      std::memmove(filename, path + i + 1, length - i);
      return filename;
    }
  }
  return nullptr;
}

char* getdirname(const char* path, char* dirname) {
  // A program in double quotes ends at the closing quote, otherwise at the first space.
  bool quoted = path[0] == '"';
  const char* program = quoted ? path + 1 : path;
  std::size_t length = std::strlen(program);
  std::memmove(dirname, program, length + 1);
  const char* space = std::strchr(dirname, quoted ? '"' : ' ');
  std::size_t end = space ? static_cast<std::size_t>(space - dirname) : length;
  for (std::size_t i = end; i-- > 1;) {
    if (dirname[i] == '\\') {
      dirname[i] = '\0';
      return dirname;
    }
  }
  dirname[0] = '\0';
  return dirname;
}

char* getfiledir(const char* path, char* dirname) {
  std::size_t length = std::strlen(path);
  std::memmove(dirname, path, length + 1);
  char* last = std::strrchr(dirname, '\\');
  if (last && last != dirname) {
    *last = '\0';
  } else {
    dirname[0] = '\0';
  }
  return dirname;
}

void chdrivedir(const char* path) {
  if (std::strlen(path) < 2) return;
  if (path[1] == ':') {
    // Drives count from 1 here, so "C" or "c" gives 3.
    dos_chdrive(std::tolower(static_cast<unsigned char>(path[0])) - 'a' + 1);
  }
  dos_chdir(path);
}

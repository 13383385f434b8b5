// The host calls DosTextWriter makes at the steps where a disk can fail it. Tests replace one
// to make that step fail; the program never changes them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

struct TextFileHostCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};

TextFileHostCalls& textFileHostCalls();

}  // namespace platform

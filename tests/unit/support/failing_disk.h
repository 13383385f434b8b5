// Host calls that fail the way a disk does, to put in place of the text file writer's own.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Every write lands on /dev/full: the kernel's own "no space left on the device".
inline ssize_t WriteToFullDisk(int, const void* data, std::size_t size) {
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ssize_t written = ::write(full, data, size);
  int error = errno;
  ::close(full);
  errno = error;
  return written;
}

// Writes a few bytes at a time: a writer has to go on until all are written.
inline ssize_t WriteInPieces(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size < 3 ? size : 3);
}

inline int FsyncFails(int) {
  errno = EIO;
  return -1;
}

inline int RenameRefused(const char*, const char*) {
  errno = EACCES;
  return -1;
}

#include "platform/host/dos_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/dos_path.h"
#include "platform/host/install_layout.h"
#include "platform/host/text_file_host_calls.h"

namespace platform {

TextFileHostCalls& textFileHostCalls() {
  static TextFileHostCalls calls{::write, ::fsync, ::rename};
  return calls;
}

}  // namespace platform

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The file a write really replaces: the target of a symbolic link rather than the link, so a
// settings file kept elsewhere behind a link stays there.
std::string FileToReplace(const std::string& hostPath) {
  struct stat info;
  if (::lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return hostPath;
  char* resolved = ::realpath(hostPath.c_str(), nullptr);
  if (!resolved) return hostPath;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

std::string DirectoryOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The permissions a new file gets: those of the file it replaces, or what creating it afresh
// would give.
mode_t ModeFor(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// ---- Reading ---------------------------------------------------------------------------------

DosTextReader::DosTextReader(const char* dosPath) {
  std::string host = platform::ToHostPath(dosPath ? dosPath : "");
  if (host.empty()) return;
  // Non-blocking, so that a pipe in the file's place cannot hang the open.
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  buffer_.resize(kChunk);
}

DosTextReader::~DosTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool DosTextReader::Fill() {
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    begin_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
  }
}

bool DosTextReader::ReadLine(std::string& line) {
  line.clear();
  if (fd_ < 0) return false;
  bool readSomething = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) return readSomething;
    readSomething = true;
    const char* start = buffer_.data() + begin_;
    const void* lineFeed = std::memchr(start, '\n', end_ - begin_);
    std::size_t taken = lineFeed ? static_cast<const char*>(lineFeed) - start + 1 : end_ - begin_;
    line.append(start, taken);
    begin_ += taken;
    if (lineFeed) break;
  }
  std::size_t size = line.size();
  if (size >= 2 && line[size - 2] == '\r') line.erase(size - 2, 1);
  return true;
}

// ---- Writing ---------------------------------------------------------------------------------

DosTextWriter::DosTextWriter(const char* dosPath) {
  std::string host = platform::ToHostPath(dosPath ? dosPath : "");
  if (host.empty() || host.back() == '/') return;
  platform::PrepareFolderFor(host);
  target_ = FileToReplace(host);
  std::string base = target_.substr(target_.rfind('/') + 1);
  std::string pattern = DirectoryOf(target_) + "/." + base + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  mode_t mode = ModeFor(target_);
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return;
  temporary_ = name.data();
  fd_ = fd;
  if (::fchmod(fd_, mode) != 0) failed_ = true;
}

DosTextWriter::~DosTextWriter() {
  Discard();
}

void DosTextWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void DosTextWriter::Write(std::string_view text) {
  if (fd_ < 0 || failed_) return;
  for (char c : text) {
    if (c == '\n') pending_ += '\r';
    pending_ += c;
  }
  if (pending_.size() >= kChunk) Flush();
}

void DosTextWriter::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    Write(text);
  } else if (length < 0) {
    failed_ = true;
  }
  va_end(again);
}

bool DosTextWriter::Flush() {
  const char* data = pending_.data();
  std::size_t left = pending_.size();
  while (left > 0 && !failed_) {
    ssize_t written = platform::textFileHostCalls().write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      break;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  pending_.clear();
  return !failed_;
}

bool DosTextWriter::Commit() {
  if (fd_ < 0) return false;
  bool written = Flush() && platform::textFileHostCalls().fsync(fd_) == 0;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) written = false;
  if (!written || platform::textFileHostCalls().rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporary_.clear();
  SyncDirectory(DirectoryOf(target_));
  return true;
}

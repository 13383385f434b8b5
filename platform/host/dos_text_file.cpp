/*
 * Reads and writes text files through raw descriptors. A reader turns its DOS path into a host
 * path, opens it once, and ReadLine scans a buffer that Fill reloads. A writer settles in its
 * constructor where the text will go: a locked new file beside the target, or the target itself
 * when its directory refuses a new file. Write only gathers converted text in pending_, and Commit
 * makes it the file's content. The first failure is remembered, stops later writes and makes
 * Commit return false.
 */
#include "platform/host/dos_text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The table is returned by reference, so assigning to a member changes what later data writes,
// file syncs and renames of the writers call.
TextFileHostCalls& textFileHostCalls() {
  static TextFileHostCalls calls{::write, ::fsync, ::rename};
  return calls;
}

}  // namespace platform

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr int kMostLinks = 40;  // as many as the kernel follows

// "x" gives ".", "/x" gives "/" and "/a/b" gives "/a", so the result can always be opened or have
// "/name" added.
std::string DirectoryOf(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole name is returned.
std::string BaseOf(const std::string& hostPath) {
  return hostPath.substr(hostPath.rfind('/') + 1);
}

// The file a write really replaces: the end of a chain of symbolic links rather than a link,
// so a settings file kept elsewhere behind a link stays there, and a link to a file not yet
// made gets its file. A chain that loops ends at the link where the count runs out.
std::string FileToReplace(std::string hostPath) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info;
    if (::lstat(hostPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    // Some file systems report size 0 for a link, hence the 255. The spare bytes reveal a target
    // that grew after lstat: for a size of 10 readlink is offered 11 bytes, and a result of 11 may
    // be cut short, so it is not followed.
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
    ssize_t length = ::readlink(hostPath.c_str(), target.data(), target.size() - 1);
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size() - 1) break;
    std::string next(target.data(), static_cast<std::size_t>(length));
    // A relative target counts from the link's own directory: "/a/b" pointing to "c/d" leads to
    // "/a/c/d".
    hostPath = next.front() == '/' ? next : DirectoryOf(hostPath) + "/" + next;
  }
  return hostPath;
}

// The permissions a new file gets: those of the file it replaces, or what creating it afresh
// would give.
mode_t ModeFor(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) == 0) return info.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes a rename itself last through a crash, since the name lives in the directory. Failure is
// ignored: the new file is already in place by then.
void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "." base "." and the six letters or digits mkostemp puts in place of XXXXXX.
bool IsNewFileName(const std::string& name, const std::string& base) {
  std::string prefix = "." + base + ".";
  // For base "a.ini" the prefix ".a.ini." has 7 characters, so only names of 13 can match.
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      return false;
    }
  }
  return true;
}

// Writes all of data through the replaceable host call; false with errno set when it fails.
bool WriteAll(int fd, const char* data, std::size_t left) {
  while (left > 0) {
    // A write may take only part of the data; the loop goes on from where it stopped.
    ssize_t written = platform::textFileHostCalls().write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so a full disk is reported in its place.
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// ---- Reading ---------------------------------------------------------------------------------

DosTextReader::DosTextReader(const char* dosPath, std::size_t limit) : left_(limit) {
  Open(platform::FileToReadFor(platform::ToHostPath(dosPath ? dosPath : "")));
}

DosTextReader::DosTextReader(const HostPath& host, std::size_t limit) : left_(limit) {
  Open(host.path);
}

void DosTextReader::Open(const std::string& hostPath) {
  if (hostPath.empty()) return;
  // Non-blocking, so that a pipe in the file's place cannot hang the open.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info;
  // The open descriptor is examined rather than the path, so the answer concerns the very file
  // that will be read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<std::size_t>(info.st_size);
  buffer_.resize(kChunk);
}

DosTextReader::~DosTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Reloads the buffer from its start, so everything in it must have been used. On false, at the
// limit, the end or an error, begin_ and end_ are both 0, which ReadLine takes as empty.
bool DosTextReader::Fill() {
  begin_ = end_ = 0;
  if (left_ == 0) return false;
  for (;;) {
    std::size_t want = left_ < buffer_.size() ? left_ : buffer_.size();
    ssize_t got = ::read(fd_, buffer_.data(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    end_ = static_cast<std::size_t>(got);
    left_ -= end_;
    return true;
  }
}

bool DosTextReader::ReadLine(std::string& line) {
  line.clear();
  if (fd_ < 0) return false;
  bool readSomething = false;
  for (;;) {
    // Text gathered before the end is still handed out as a last line; only a call that finds
    // nothing at all returns false.
    if (begin_ == end_ && !Fill()) return readSomething;
    readSomething = true;
    const char* start = buffer_.data() + begin_;
    const char* stop = buffer_.data() + end_;
    const char* lineEnd = start;
    while (lineEnd != stop && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
    line.append(start, lineEnd);
    begin_ += static_cast<std::size_t>(lineEnd - start);
    // The line runs past the buffer: its first part is already in line, and the next round refills
    // and appends.
    if (lineEnd == stop) continue;
    // One line end of one or two characters: CR LF and LF CR count once.
    char first = buffer_[begin_++];
    // The two characters of a line end may fall into different buffers, so the next one is fetched
    // before looking for the partner.
    if (begin_ == end_) Fill();
    // Only the opposite character pairs up: "a\r\n\nb" gives "a", an empty line and "b".
    char partner = first == '\r' ? '\n' : '\r';
    if (begin_ < end_ && buffer_[begin_] == partner) ++begin_;
    line += '\n';
    return true;
  }
}

// ---- Writing ---------------------------------------------------------------------------------

DosTextWriter::DosTextWriter(const char* dosPath) {
  std::string host = platform::ToHostPath(dosPath ? dosPath : "");
  if (host.empty() || host.back() == '/') {
    Fail(ENOENT);
    return;
  }
  // The settings folder may not exist yet, and the new file below needs it.
  platform::PrepareFolderFor(host);
  target_ = FileToReplace(host);
  struct stat info;
  bool exists = ::stat(target_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    Fail(S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file");
    return;
  }
  if (exists && ::access(target_.c_str(), W_OK) != 0) {
    // Protected by its owner: not replaced behind the protection's back.
    Fail(EACCES);
    return;
  }
  // The new file sits in the target's own directory because rename cannot cross file systems.
  // IsNewFileName recognises this same pattern.
  std::string pattern = DirectoryOf(target_) + "/." + BaseOf(target_) + ".XXXXXX";
  mode_t mode = ModeFor(target_);
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) {
    temporary_ = pattern;
    fd_ = fd;
    // Held until the file is renamed or removed, so RemoveLeftovers passes it by.
    ::flock(fd_, LOCK_EX);
    // mkostemp creates the file for its owner alone, so the wanted permissions are set afterwards.
    // A failure here surfaces at Commit.
    if (::fchmod(fd_, mode) != 0) Fail(errno);
    return;
  }
  // Saved because the open below may change errno; the reason reported is why no new file could be
  // made.
  int createError = errno;
  if (exists && (createError == EACCES || createError == EPERM)) {
    // Opened without truncation, so the old text stays until Commit. The empty temporary_ marks
    // this way of writing from here on.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ >= 0) return;
  }
  Fail(createError);
}

DosTextWriter::~DosTextWriter() {
  Discard();
}

void DosTextWriter::Fail(int error) {
  Fail(std::strerror(error));
}

void DosTextWriter::Fail(const char* reason) {
  // The first reason is kept, as later failures tend to follow from it.
  if (!failed_) error_ = reason;
  failed_ = true;
}

// Does nothing after a successful Commit, which leaves fd_ at -1 and temporary_ empty. A target
// opened in place is merely closed, its text unchanged.
void DosTextWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void DosTextWriter::Write(std::string_view text) {
  if (fd_ < 0 || failed_) return;
  for (char c : text) {
    // Callers pass "\n" alone: a "\r\n" of their own would become CR CR LF.
    if (c == '\n') pending_ += '\r';
    pending_ += c;
  }
  // A file rewritten in place takes its text in one piece at the commit.
  if (!temporary_.empty() && pending_.size() >= kChunk) Flush();
}

void DosTextWriter::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // Measuring the length uses up args, so the formatting pass needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    // One byte more for the null that vsnprintf writes; it is dropped again before Write.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    Write(text);
  } else if (length < 0) {
    Fail(EINVAL);
  }
  va_end(again);
}

bool DosTextWriter::Flush() {
  if (!failed_ && !WriteAll(fd_, pending_.data(), pending_.size())) Fail(errno);
  pending_.clear();
  return !failed_;
}

bool DosTextWriter::CommitInPlace() {
  if (failed_) return false;
  off_t size = static_cast<off_t>(pending_.size());
  int reserved = ::posix_fallocate(fd_, 0, size);
  // posix_fallocate returns its error instead of setting errno. A file system that cannot reserve
  // is let through, and so is an empty text, whose length of 0 yields EINVAL.
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    Fail(reserved);
    return false;
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0 || !Flush()) {
    if (!failed_) Fail(errno);
    return false;
  }
  // The old tail is cut only after the new text is written: 60 bytes over 100 leave 40 to remove.
  if (::ftruncate(fd_, size) != 0 || platform::textFileHostCalls().fsync(fd_) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

bool DosTextWriter::Commit() {
  // Also reached by a second Commit. A reason the constructor recorded is kept.
  if (fd_ < 0) {
    Fail(EBADF);
    return false;
  }
  if (temporary_.empty()) {
    bool written = CommitInPlace();
    if (::close(fd_) != 0 && written) {
      Fail(errno);
      written = false;
    }
    fd_ = -1;
    return written;
  }
  bool written = Flush();
  // The data must reach the disk before the rename, or a crash could leave the target's name on a
  // file without its text.
  if (written && platform::textFileHostCalls().fsync(fd_) != 0) {
    Fail(errno);
    written = false;
  }
  int fd = fd_;
  // Cleared before the close, so that Discard does not close the same number again.
  fd_ = -1;
  if (::close(fd) != 0 && written) {
    Fail(errno);
    written = false;
  }
  if (written && platform::textFileHostCalls().rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    written = false;
  }
  if (!written) {
    Discard();
    return false;
  }
  temporary_.clear();
  SyncDirectory(DirectoryOf(target_));
  return true;
}

void DosTextWriter::RemoveLeftovers(const char* dosPath) {
  std::string host = platform::ToHostPath(dosPath ? dosPath : "");
  if (host.empty() || host.back() == '/') return;
  std::string target = FileToReplace(host);
  std::string directory = DirectoryOf(target);
  std::string base = BaseOf(target);
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return;
  while (dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (!IsNewFileName(name, base)) continue;
    std::string path = directory + "/" + name;
    // Non-blocking, so that a pipe bearing such a name does not hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info;
    // The kernel drops a lock when its holder dies, so getting it without waiting shows that no
    // writer is at work on the file.
    bool leftover =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (leftover) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(listing);
}

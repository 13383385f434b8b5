// DOS text files, opened by DOS path: written with CR LF line ends, read accepting CR LF, LF,
// CR and LF CR alike.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Reads a text file one physical line at a time, each line whole whatever its length.
class DosTextReader {
 public:
  static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  struct HostPath {
    std::string path;
  };

  // Opens an existing regular file; anything else (missing, a directory, a device, a pipe) is
  // not open. No more than limit bytes are read: the rest of a longer file is not seen.
  explicit DosTextReader(const char* dosPath, std::size_t limit = kWhole);
  // The same for a file named by its host path.
  explicit DosTextReader(const HostPath& host, std::size_t limit = kWhole);
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The file's size in bytes when it was opened, the part beyond the limit included.
  std::size_t Size() const { return size_; }
  // The next line with its line end as "\n": CR LF, LF, CR and LF CR each end a line. A last
  // line without a line end arrives without one. False at the end of the file (or when it
  // cannot be read further).
  bool ReadLine(std::string& line);

 private:
  void Open(const std::string& hostPath);
  bool Fill();

  int fd_ = -1;
  std::size_t size_ = 0;
  std::size_t left_ = kWhole;  // bytes the limit still allows
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// Writes a text file that replaces the old one whole, or not at all: the text goes to a new
// file beside the old one, which is flushed and synced to disk and then renamed into place. A
// crash, a full disk or a refused rename in the middle leaves the old file as it was.
//
// A symbolic link is followed to the file it names, which is created when it does not exist.
// A file its owner may not write is left alone. A file that may be written in a directory that
// may not is rewritten in place instead: its room is reserved first, so a full disk fails the
// save before a byte of the old text is overwritten.
class DosTextWriter {
 public:
  explicit DosTextWriter(const char* dosPath);
  // Discards the new file unless Commit put it in place.
  ~DosTextWriter();
  DosTextWriter(const DosTextWriter&) = delete;
  DosTextWriter& operator=(const DosTextWriter&) = delete;

  // False when the file cannot be written at all; Error tells why.
  bool IsOpen() const { return fd_ >= 0; }
  // Every "\n" goes to disk as CR LF.
  void Write(std::string_view text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Puts the new text in place of the old. False when anything failed since the start; the
  // old file is then untouched and Error tells why.
  bool Commit();
  // Why the file could not be written, as the system words it; empty while nothing failed.
  const std::string& Error() const { return error_; }

  // Removes the new files that writers of dosPath killed in the middle left beside it, and
  // only those: a writer at work holds a lock on its new file.
  static void RemoveLeftovers(const char* dosPath);

 private:
  bool Flush();
  bool CommitInPlace();
  void Fail(int error);
  void Fail(const char* reason);
  void Discard();

  std::string target_;
  std::string temporary_;  // empty when the file is written in place
  int fd_ = -1;
  std::string pending_;
  bool failed_ = false;
  std::string error_;
};

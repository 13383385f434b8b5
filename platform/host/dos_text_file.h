// DOS text files, opened by DOS path: written with CR LF line ends, read accepting CR LF or LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads a text file one physical line at a time, each line whole whatever its length.
class DosTextReader {
 public:
  // Opens an existing regular file; anything else (missing, a directory, a device) is not open.
  explicit DosTextReader(const char* dosPath);
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The next line as a text-mode stream gives it: a CR LF or LF line end arrives as "\n", a
  // last line without a line end arrives without one. False at the end of the file (or when it
  // cannot be read further).
  bool ReadLine(std::string& line);

 private:
  bool Fill();

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// Writes a text file that replaces the old one whole, or not at all: the text goes to a new
// file beside the old one, which is flushed and synced to disk and then renamed into place. A
// crash, a full disk or a refused rename in the middle leaves the old file as it was.
class DosTextWriter {
 public:
  explicit DosTextWriter(const char* dosPath);
  // Discards the new file unless Commit put it in place.
  ~DosTextWriter();
  DosTextWriter(const DosTextWriter&) = delete;
  DosTextWriter& operator=(const DosTextWriter&) = delete;

  // False when the new file could not be created.
  bool IsOpen() const { return fd_ >= 0; }
  // Every "\n" goes to disk as CR LF.
  void Write(std::string_view text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Puts the new file in place of the old one. False when anything failed since the start; the
  // old file is then untouched.
  bool Commit();

 private:
  bool Flush();
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string pending_;
  bool failed_ = false;
};

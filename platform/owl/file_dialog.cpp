/*
 * Lets the user browse DOS directories and stores the chosen file's full path in the caller's
 * buffer. Typed names and double-clicked rows both go through TakeName, which either changes the
 * pattern or directory and lists again, or hands a file to Deliver. Only a delivered file ends the
 * dialog with IDOK. The directory shown is the program's current one, so browsing moves it.
 */
#include "platform/owl/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/host/ascii_text.h"
#include "platform/host/dos_dir.h"
#include "platform/host/dos_listing.h"
#include "platform/host/dos_path.h"

using platform::Lowered;

namespace {

// The longest path the dialog delivers, and the buffer size that holds it.
constexpr std::size_t kMaxPath = 80;
constexpr const char* kCaption = "File Open";

std::string CurrentDirectory() {
  char cwd[512];
  return dos_getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("c:\\");
}

std::string Trimmed(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// The directory part of a typed name ("sub\*.wav" -> "sub", "c:*.wav" -> "c:") and the rest.
std::pair<std::string, std::string> SplitDirectory(const std::string& name) {
  std::size_t cut = name.find_last_of("\\:");
  if (cut == std::string::npos) return {"", name};
  std::string directory = name.substr(0, cut + 1);
  // "sub\" loses its backslash, but "\" and "c:\" keep theirs, because without it they would no
  // longer name the root.
  if (directory.size() > 1 && directory.back() == '\\' && directory[directory.size() - 2] != ':') {
    directory.pop_back();
  }
  return {directory, name.substr(cut + 1)};
}

bool ChangeDirectory(const std::string& dosPath) {
  std::string full = platform::DosAbsolute(dosPath, CurrentDirectory());
  if (!platform::IsDosDirectory(full)) return false;
  // Drives are counted from 1 for A, so "c:\sub" gives 'c' - 'a' + 1 = 3. The drive is changed
  // before the directory on it.
  dos_chdrive(std::tolower(static_cast<unsigned char>(full[0])) - 'a' + 1);
  return dos_chdir(full.c_str()) == 0;
}

// The pattern the bar browses for programs with: the host's programs have no extension, so
// every file the user may run is listed beside the names that match.
bool ListsPrograms(const std::string& pattern) {
  return Lowered(pattern) == "*.exe";
}

void Complain(HWND owner, const std::string& text) {
  MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

TFileDialog::TFileDialog(TWindowsObject* parent, int resourceId, char* filePath, HINSTANCE module)
    : TDialog(parent, resourceId, module), FilePath(filePath) {
  RespondToControl(ID_FLIST, &TFileDialog::FileListNotify);
  RespondToControl(ID_DLIST, &TFileDialog::DirectoryListNotify);
}

int TFileDialog::Execute() {
  if (!FilePath) return -1;
  return TDialog::Execute();
}

void TFileDialog::SetupWindow() {
  TDialog::SetupWindow();
  platform::SetControlTextLimit(GetDlgItem(HWindow, ID_FNAME), kMaxPath - 1);
  // The read is bounded, so at most 79 characters are taken even if no terminator comes earlier.
  std::string start = Trimmed(std::string(FilePath, strnlen(FilePath, kMaxPath - 1)));
  // A starting pattern goes through TakeName, which sets pattern_ and fills the lists; any other
  // start lists with the present pattern and leaves the name in the field.
  if (platform::HasWildcards(start)) {
    TakeName(start);
  } else {
    ShowDirectory();
    SetNameText(start.empty() ? pattern_ : start);
  }
}

// Replaces the base's OK: the dialog stays open until TakeName has delivered a file, and the
// transfer buffer is not used.
void TFileDialog::Ok(TMessage&) {
  if (TakeName(Trimmed(NameText()))) ShutDownWindow(IDOK);
}

// Returns true only when a file's path was stored. A pattern or a directory just refreshes the
// lists and returns false, as does an empty name or an error.
bool TFileDialog::TakeName(const std::string& name) {
  std::string typed = platform::DosPathFromTyped(name);
  if (typed.empty()) {
    MessageBeep(0);
    return false;
  }
  std::string cwd = CurrentDirectory();
  if (platform::HasWildcards(typed)) {
    // "sub\*.wav" moves to "sub" and lists "*.wav"; a bare "*.wav" stays in the current directory.
    auto [directory, pattern] = SplitDirectory(typed);
    if (!directory.empty() && !ChangeDirectory(directory)) {
      Complain(HWindow, "Cannot find the directory\n" + directory);
      return false;
    }
    pattern_ = pattern.empty() ? "*.*" : pattern;
  } else if (platform::IsDosDirectory(platform::DosAbsolute(typed, cwd))) {
    ChangeDirectory(typed);
  } else {
    return Deliver(platform::DosAbsolute(typed, cwd), HWindow);
  }
  ShowDirectory();
  SetNameText(pattern_);
  return false;
}

bool TFileDialog::Deliver(const std::string& fullPath, HWND owner) {
  if (!platform::IsDosFile(fullPath)) {
    Complain(owner, "Cannot find the file\n" + fullPath);
    return false;
  }
  // 79 characters and the terminator fill the 80 bytes that FilePath must have room for.
  if (fullPath.size() > kMaxPath - 1) {
    Complain(owner, "The file's full name is longer than 79 characters:\n" + fullPath);
    return false;
  }
  std::string lowered = Lowered(fullPath);
  std::memcpy(FilePath, lowered.c_str(), lowered.size() + 1);
  return true;
}

void TFileDialog::ShowDirectory() {
  std::string cwd = CurrentDirectory();
  SetWindowText(GetDlgItem(HWindow, ID_FPATH), Lowered(cwd).c_str());
  HWND files = GetDlgItem(HWindow, ID_FLIST);
  platform::ClearRows(files);
  std::vector<std::string> names = ListsPrograms(pattern_) ? platform::DosPrograms(cwd, pattern_)
                                                           : platform::DosFiles(cwd, pattern_);
  for (const std::string& name : names) platform::AddRow(files, name);
  HWND directories = GetDlgItem(HWindow, ID_DLIST);
  platform::ClearRows(directories);
  // A root such as "c:\" is three characters long and has no parent to offer.
  if (cwd.size() > 3) platform::AddRow(directories, "[..]");
  for (const std::string& name : platform::DosDirectories(cwd)) {
    platform::AddRow(directories, "[" + name + "]");
  }
  platform::AddRow(directories, "[-c-]");
}

std::optional<std::string> TFileDialog::PickedRow(TMessage& msg, int id) {
  const platform::DialogControl* list = platform::FindControl(HWindow, id);
  WORD code = msg.LP().Hi;
  // Other notifications, or a list with nothing selected, pick no row; this also keeps the index
  // below from being negative.
  if (!list || list->selection < 0 || (code != LBN_SELCHANGE && code != LBN_DBLCLK)) {
    return std::nullopt;
  }
  return list->rows[list->selection];
}

void TFileDialog::FileListNotify(TMessage& msg) {
  std::optional<std::string> name = PickedRow(msg, ID_FLIST);
  if (!name) return;
  SetNameText(*name);
  // A single click only puts the name in the field; a double click also takes it, as OK would.
  if (msg.LP().Hi == LBN_DBLCLK && TakeName(*name)) ShutDownWindow(IDOK);
}

void TFileDialog::DirectoryListNotify(TMessage& msg) {
  std::optional<std::string> picked = PickedRow(msg, ID_DLIST);
  if (!picked) return;
  const std::string& row = *picked;
  // The brackets come off first: "[sub]" gives "sub", and "[-c-]" gives "-c-", which then becomes
  // "c:\". With the pattern "*.*" the targets are "sub\*.*" and "c:\*.*".
  std::string directory = row.size() >= 2 ? row.substr(1, row.size() - 2) : row;
  if (directory.size() == 3 && directory.front() == '-' && directory.back() == '-') {
    directory = directory.substr(1, 1) + ":\\";
  }
  std::string target =
      directory.back() == '\\' ? directory + pattern_ : directory + "\\" + pattern_;
  SetNameText(target);
  if (msg.LP().Hi == LBN_DBLCLK) TakeName(target);
}

std::string TFileDialog::NameText() {
  return platform::DialogHandleText(GetDlgItem(HWindow, ID_FNAME));
}

void TFileDialog::SetNameText(const std::string& text) {
  SetWindowText(GetDlgItem(HWindow, ID_FNAME), text.c_str());
}

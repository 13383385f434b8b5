// The file-open dialog: the caller's buffer holds a pattern ("*.exe") going in and, after OK,
// the picked file's fully qualified DOS path in lower case (at most 79 characters). It lists
// the current directory, and the current directory follows the directories the user opens.
// A host path typed into it ("/usr/bin/xeyes", "~/x") is taken as its DOS path. Runs on the
// platform's own template 32512, or on a template of the caller's with the same controls.
#pragma once

#include <optional>
#include <string>

#include "platform/owl/dialog.h"

constexpr int SD_FILEOPEN = 32512;

// The controls every file dialog template has.
constexpr int ID_FNAME = 4095;  // the name or pattern typed
constexpr int ID_FPATH = 4094;  // the directory shown
constexpr int ID_FLIST = 4093;  // the files that match
constexpr int ID_DLIST = 4092;  // the directories and drives

class TFileDialog : public TDialog {
 public:
  // filePath: the caller's buffer of at least 80 bytes.
  TFileDialog(TWindowsObject* parent, int resourceId, char* filePath, HINSTANCE module = 0);

  char* FilePath;

  int Execute() override;
  void SetupWindow() override;
  void Ok(TMessage& msg) override;

 private:
  void FileListNotify(TMessage& msg);
  void DirectoryListNotify(TMessage& msg);
  // The row picked in list id when msg tells of a selection or a double click.
  std::optional<std::string> PickedRow(TMessage& msg, int id);
  // A pattern or a directory changes what is listed and gives false; a file is checked, handed
  // to FilePath and gives true.
  bool TakeName(const std::string& typed);
  bool Deliver(const std::string& fullPath, HWND owner);
  void ShowDirectory();
  std::string NameText();
  void SetNameText(const std::string& text);

  std::string pattern_ = "*.*";
};

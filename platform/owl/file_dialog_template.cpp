/*
 * Describes the file dialog's controls as data and keeps one shared copy under the platform's own
 * id. A caller with its own id or caption gets a separate value that it can extend without
 * touching the shared one.
 */
#include "platform/owl/file_dialog_template.h"

#include "platform/owl/file_dialog.h"
#include "platform/win16.h"

namespace platform {

// Fixed labels carry kNone, while the directory label has an id because its text changes at run
// time. Both lists notify, which TFileDialog needs to follow selections and double clicks.
DialogTemplate FileDialogTemplate(int id, const char* caption) {
  constexpr ControlKind kLabel = ControlKind::Label;
  constexpr int kNone = kNoControlId;
  // Positions and sizes are in dialog units: {x, y, width, height}.
  return {id,
          caption,
          "Helv",
          8,
          {20, 24, 202, 130},
          kModalFrame | kCaptionBar | kSystemMenu,
          {
              {kNone, kLabel, "File&name:", {6, 8, 36, 10}},
              {ID_FNAME, ControlKind::Edit, "", {42, 6, 98, 12}, kScrollsAcross},
              {kNone, kLabel, "Directory:", {6, 20, 36, 10}},
              {ID_FPATH, kLabel, "", {42, 20, 98, 10}},
              {kNone, kLabel, "&Files:", {6, 32, 64, 10}},
              {ID_FLIST, ControlKind::ListBox, "", {6, 44, 64, 82}, kSortedRows | kNotifies},
              {kNone, kLabel, "&Directories:", {76, 32, 64, 10}},
              {ID_DLIST, ControlKind::ListBox, "", {76, 44, 64, 82}, kSortedRows | kNotifies},
              {IDOK, ControlKind::Button, "&OK", {146, 5, 50, 14}, kDefaultButton},
              {IDCANCEL, ControlKind::Button, "&Cancel", {146, 23, 50, 14}},
          }};
}

const DialogTemplate* PlatformDialogTemplate(int id) {
  // Built once, on the first call, so the returned pointer stays valid for later callers. Other
  // ids give null.
  static const DialogTemplate fileOpen = FileDialogTemplate(SD_FILEOPEN, "File Open");
  return id == SD_FILEOPEN ? &fileOpen : nullptr;
}

}  // namespace platform

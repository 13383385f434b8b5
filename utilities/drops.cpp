// Files dropped on the bar: viewed on the viewer, printed on the printer, filed into a launch
// list anywhere else.
#include <cstring>
#include <string>

#include "model/str.h"
#include "platform/drop_refusals.h"
#include "platform/host/command_line.h"
#include "platform/host/desktop_entry.h"
#include "shell/bar_layout.h"
#include "shell/box_flood.h"
#include "shell/pellago.h"
#include "utilities/whole_text.h"

namespace {

constexpr UINT kDropCount = 0xFFFF;        // asks DragQueryFile for the number of files
constexpr UINT kDropPathRoom = 255;        // a dropped path, terminator included
constexpr std::size_t kCommandRoom = 256;  // what WinLaunch takes, terminator included
constexpr std::size_t kPrintExtensionRoom = 16;

void ShowError(PellagoBar& bar, const char* text) {
  if (bar.IsNoisy) MessageBeep(MB_ICONHAND);
  ShowBox(bar.HWindow, text, kAppName, MB_ICONHAND);
}

// A path longer than the buffer would arrive cut and name some other file, so it is refused.
bool FetchDroppedPath(PellagoBar& bar, HDROP drop, UINT index, char* path) {
  UINT length = DragQueryFile(drop, index, nullptr, 0);
  if (length >= kDropPathRoom) {
    ShowError(bar, "File name too long - dropped file skipped");
    return false;
  }
  return DragQueryFile(drop, index, path, kDropPathRoom) > 0;
}

// Program files are recognised by the text after the path's first "." being part of the
// Programs= list (so "ex" and the empty text after a final "." count as programs too). Only
// the first 15 characters of that text are compared: longer texts are no extension the list
// holds, and a cut one is refused only when the list really contains those 15 characters.
bool IsProgramFile(const char* path, const char* programExtensions) {
  const char* dot = std::strchr(path, '.');
  if (!dot) return false;
  char extension[kPrintExtensionRoom];
  copytext(extension, dot + 1);
  strtolower(extension);
  return std::strstr(programExtensions, extension) != nullptr;
}

const char* RefusalReason(platform::DropRefusal why) {
  switch (why) {
    case platform::DropRefusal::NotLocalFile:
      return "it is not a file on this computer";
    case platform::DropRefusal::Malformed:
      return "it is not a file name that can be read";
    case platform::DropRefusal::Backslash:
      return "its name holds a backslash, which would name another file";
    case platform::DropRefusal::ControlCharacter:
      return "its name holds a control character, which the settings can't keep";
  }
  return "";
}

// Names the desktop could not take as files, each said in a box; boxes of one reason are
// collapsed as the other refusals of a drop are.
void SayRefusedNames(PellagoBar& bar, HDROP drop, BoxFlood& refusals) {
  for (const platform::RefusedDropName& refused : platform::DragRefusedNames(drop)) {
    std::string text = "Can't use " + refused.name + " - " + RefusalReason(refused.why);
    if (bar.IsNoisy) MessageBeep(MB_ICONHAND);
    refusals.Show(bar.HWindow, text.c_str(), kAppName, MB_ICONHAND,
                  std::to_string(static_cast<int>(refused.why)));
  }
}

}  // namespace

void PellagoBar::WMDropFiles(TMessage& Msg) {
  HDROP drop = Msg.WParam;
  POINT point{0, 0};
  DragQueryPoint(drop, &point);
  Section target = LayoutOf(*this).HitTest(point.x).section;
  UINT count = DragQueryFile(drop, kDropCount, nullptr, 0);
  char path[kDropPathRoom];
  // A thousand files refused for one reason make a few boxes and one that counts the rest.
  BoxFlood refusals("%d further files were skipped: %s");
  dropCancelled = false;
  // A Cancel of a new list's name ends the drop; what was filed before it stays.
  for (UINT index = 0; index < count && !dropCancelled; ++index) {
    if (!FetchDroppedPath(*this, drop, index, path)) continue;
    if (target == Section::Viewer) {
      ViewFile(path);
    } else if (target == Section::Printer) {
      PrintFile(path);
    } else if (platform::IsDesktopEntryName(path)) {
      AddDesktopEntry(path, point.x);
    } else {
      AddToLaunchList(path, point.x);
    }
  }
  SayRefusedNames(*this, drop, refusals);
  DragFinish(drop);
  if (IsChanged) {
    IniSave();
    SetDim();
    InvalidateRect(HWindow, nullptr, TRUE);
  }
  SetLastActiveWindow();
}

void PellagoBar::ViewFile(char* str) {
  // A name holding a space is quoted, so that it reaches the viewer as one argument.
  std::string file = platform::QuoteWord(str);
  char command[kCommandRoom];
  if (!JoinWhole(command, {ViewerPgm, " ", file.c_str()})) {
    ShowError(*this, "Can't view file - viewer and file name too long");
    return;
  }
  WinLaunch(command, strWinDir);
}

void PellagoBar::PrintFile(char* str) {
  if (IsProgramFile(str, ExecString)) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    ShowBox(HWindow, "Can't print executable files", kAppName, MB_OK);
    return;
  }
  HINSTANCE result = ShellExecute(HWindow, "print", str, nullptr, "", SW_MINIMIZE);
  if (result == SE_ERR_NOASSOC) {
    ShowBox(HWindow, "No print system is installed - can't print file", kAppName, MB_OK);
  } else if (result <= 32) {
    ShowBox(HWindow, "Can't print file - open associated application to print", kAppName, MB_OK);
  }
}

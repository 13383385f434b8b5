// The names of a drop that the desktop could not take as files: a URI of another machine or
// scheme, a name the DOS path view cannot hold. The drop hands them to the logic beside its
// files, so that the user hears what was not used and why.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class DropRefusal {
  NotLocalFile,      // another scheme (http:, ftp:) or another machine (file://host/)
  Malformed,         // a file URI whose %XX escapes cannot be read
  Backslash,         // the DOS path view would read it as a separator: another file
  ControlCharacter,  // no line of a text file (the settings) can hold it
};

struct RefusedDropName {
  std::string name;  // as it came, shortened for a box; a control character shown as "?"
  DropRefusal why = DropRefusal::NotLocalFile;
};

// The names of the drop that were not taken as files, in the order they came.
std::vector<RefusedDropName> DragRefusedNames(HDROP drop);

}  // namespace platform

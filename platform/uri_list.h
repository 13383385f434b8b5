// The text a file manager hands over for dropped files: a text/uri-list (one URI a line, lines
// ending in CR LF, "#" starting a comment) or the plain-text forms some offer instead, the same
// URIs or absolute paths one a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drop_refusals.h"

namespace platform {

// What the text names: the local files, as host paths, in order, and every other name with why
// it was not taken. Taken: "file:///x" and "file://localhost/x" (scheme and host in any case,
// %XX decoded) and lines that are an absolute path ("/x", taken as written). Not taken, and
// named: other schemes and hosts, a malformed %XX, and a name the DOS path view cannot hold (a
// backslash, which it reads as a separator, or a control character, which no line of a text
// file carries). Empty and comment lines are no names.
struct DroppedNames {
  std::vector<std::string> paths;
  std::vector<RefusedDropName> refused;
};
DroppedNames ReadDroppedNames(std::string_view text);

}  // namespace platform

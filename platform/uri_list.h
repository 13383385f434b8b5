// The text a drag source hands over for dropped files: a text/uri-list (one URI a line, lines
// ending in CR LF, "#" starting a comment) or the plain-text forms some offer instead, the same
// URIs or absolute paths one a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The local files the text names, as host paths, in order. Taken: "file:///x" and
// "file://localhost/x" (scheme and host in any case, %XX decoded) and lines that are an
// absolute path ("/x", taken as written). Skipped: empty and comment lines, other schemes and
// hosts, a malformed %XX, and a name the DOS path view cannot hold (a backslash, which it reads
// as a separator, or a control character, which no line of a text file carries).
std::vector<std::string> LocalPathsIn(std::string_view text);

}  // namespace platform

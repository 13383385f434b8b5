// The DOS path view of the host's file system: drive C: is the host root, paths use
// backslashes, and a name that does not exist as written is looked up case-insensitively,
// component by component.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "/home/ann/x" -> "c:\home\ann\x". A relative host path keeps its relative form.
std::string ToDosPath(std::string_view hostPath);
// "c:\home\ann\x" -> "/home/ann/x". Returns "" for a drive other than C:.
std::string ToHostPath(std::string_view dosPath);

}  // namespace platform

// Where the programs the logic names by DOS paths or bare names are on this desktop.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/program_search.h"

namespace platform {

// The host path of the program a command line names, or "" when there is none: a bare name is
// looked for in the current directory, the Windows directory and the program's own directory,
// then along the host's PATH.
std::string FindProgram(std::string_view name);
// The host path of whatever of that name the same search finds, runnable or not; "" when
// nothing of the name exists.
std::string FindNamedFile(std::string_view name);

}  // namespace platform

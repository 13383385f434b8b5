// The desktop's default application for a document, as its file manager would open it.
#pragma once

#include <string>

namespace platform {

// The program (the first word of its Exec, after any "env" settings) of the application the
// desktop opens the file with: the file's type from the shared MIME database, that type's default
// from the XDG mimeapps.list files and the installed desktop entries. "" when there is none.
std::string DefaultApplicationProgram(const std::string& hostFile);

}  // namespace platform

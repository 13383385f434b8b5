// The platform's own file dialog layout: the name edit, the directory shown, the lists of files
// and directories, OK and Cancel, with the control ids TFileDialog works with. Callers that
// bring a file dialog of their own start from it and add their controls.
#pragma once

#include "platform/dialog_template.h"

namespace platform {

DialogTemplate FileDialogTemplate(int id, const char* caption);

// The platform's own templates, found by id before the program's: the file-open dialog.
const DialogTemplate* PlatformDialogTemplate(int id);

}  // namespace platform

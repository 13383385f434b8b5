// The file-open dialog as FLTK's file chooser.
#pragma once

#include "platform/backend.h"
#include "platform/x11/dialogs/dialog_hooks.h"

namespace platform::x11 {

// Starts in choice.directory with choice.pattern (matched without regard to case) and a filter
// for all files. True with choice.path (a DOS path) set when a file was picked.
bool RunFileDialogWithFltk(FileChoice& choice, const FltkDialogHooks& hooks = {});

}  // namespace platform::x11

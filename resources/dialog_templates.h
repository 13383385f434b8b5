// The program's dialog templates, compiled in and found by resource id, and the platform's own
// file-open template.
#pragma once

#include "platform/dialog_template.h"

namespace resources {

constexpr int kPreferencesDialog = 120;
constexpr int kMaintenanceDialog = 200;
constexpr int kSoundBrowserDialog = 300;
constexpr int kFileOpenDialog = 32512;

// Returns the template with that id, or null when there is none.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace resources

// The program's dialog templates, compiled in and found by resource id.
#pragma once

#include "platform/dialog_template.h"

namespace resources {

// Returns the template with that id, or null when there is none.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace resources

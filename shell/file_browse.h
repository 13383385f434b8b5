// Picking a file for one of the bar's dialogs.
#pragma once

#include "platform/owl/owl.h"

// Makes directory the current drive and directory, then runs the file dialog (which the call
// disposes of); true when a file was picked into the dialog's buffer. The current directory
// stays wherever the dialog left it.
bool BrowseFrom(const char* directory, TFileDialog* dialog);

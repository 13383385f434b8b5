/*
 * Runs a file dialog from a given directory, deleting the dialog itself when no application can
 * run it.
 */
#include "shell/file_browse.h"

#include "model/path.h"

bool BrowseFrom(const char* directory, TFileDialog* dialog) {
  chdrivedir(directory);
  TApplication* app = TApplication::Current();
  if (!app) {
    delete dialog;
    return false;
  }
  return app->ExecDialog(dialog) == IDOK;
}

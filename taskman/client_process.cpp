/*
 * Finds the process behind a window by asking the X server through its X-Resource extension. The
 * version is checked before the query, and a failure at either step gives 0, the same result as
 * when the server names no process.
 */
#include "taskman/client_process.h"

#include <X11/extensions/XRes.h>

namespace tasklist {

namespace {

// Client ids came with version 1.2 of the extension.
bool ServerTellsClientIds(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XResQueryExtension(display, &eventBase, &errorBase)) return false;
  if (!XResQueryVersion(display, &major, &minor)) return false;
  return major > 1 || (major == 1 && minor >= 2);
}

}  // namespace

pid_t ServerKnownProcessOf(Display* display, Window window) {
  if (!ServerTellsClientIds(display)) return 0;
  XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(display, 1, &spec, &count, &ids) != Success) return 0;
  pid_t pid = 0;
  for (long i = 0; i < count; ++i) {
    if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID) pid = XResGetClientPid(&ids[i]);
  }
  // The library allocated the list, so it is released here, after the last id was read from it.
  XResClientIdsDestroy(count, ids);
  return pid > 0 ? pid : 0;
}

}  // namespace tasklist

// Message boxes, beeps and sounds.
#include "platform/backend.h"
#include "platform/host/dos_path.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // A null caption becomes "Error", but an empty one is passed on as it is.
  return platform::backend().MessageBox(owner, text ? text : "", caption ? caption : "Error",
                                        style);
}

void MessageBeep(UINT type) {
  platform::backend().MessageBeep(type);
}

BOOL sndPlaySound(const char* soundName, UINT flags) {
  std::string name = soundName ? soundName : "";
  // An empty name skips the path conversion, so null and "" both reach the backend as an empty
  // host path.
  std::string host = name.empty() ? std::string() : platform::ToHostPath(name);
  return platform::backend().PlaySound(host, flags) ? TRUE : FALSE;
}

#include "platform/x11/clients/window_titles.h"

#include <X11/Xutil.h>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// An 8-bit property read as UTF-8 whatever its type says: some tools set _NET_WM_NAME as STRING.
std::string Utf8Property(Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(XDisplay(), window, property, 0, 1 << 16, False, AnyPropertyType, &type,
                         &format, &count, &remaining, &data) == Success &&
      data && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

// WM_NAME in whichever encoding it was set (STRING, COMPOUND_TEXT, UTF8_STRING), as UTF-8.
std::string LegacyName(Window window) {
  XTextProperty name{};
  if (!XGetWMName(XDisplay(), window, &name)) return std::string();
  std::string text;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(XDisplay(), &name, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) text = list[0];
    XFreeStringList(list);
  }
  if (name.value) XFree(name.value);
  return text;
}

}  // namespace

std::string WindowTitle(Window window) {
  std::string title = Utf8Property(window, XAtom("_NET_WM_NAME"));
  return title.empty() ? LegacyName(window) : title;
}

}  // namespace platform::x11

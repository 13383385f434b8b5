/*
 * Reads window properties from the X server into C++ values, copying the data and freeing Xlib's
 * memory before returning. A property that is absent, has another format or belongs to a window
 * that is gone comes back as an empty optional, an empty string or false, so callers treat these
 * cases alike. That holds for vanished windows only once the error handler is installed, because
 * Xlib's default handler ends the program.
 */
#include "taskman/x_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace tasklist {

namespace {

// XGetWindowProperty counts its length in 32-bit units, so this reads up to 1024 longs or 4096
// bytes of text.
constexpr long kMostItems = 1024;

XErrorHandler previousHandler = nullptr;

// A window can be destroyed between being listed and being asked about. Returning from the handler
// lets the failed call report that through its own result; other errors go on to the handler that
// was set before.
int DropErrorsOfVanishedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadMatch) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

// A property's bytes as a string (format 8 only).
std::optional<std::string> TextProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, kMostItems, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  if (data && format == 8) text = std::string(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return text;
}

}  // namespace

Atom AtomNamed(Display* display, const char* name) {
  // False has the atom created when nobody has used the name yet, so the answer is not None for a
  // new name.
  return XInternAtom(display, name, False);
}

std::optional<std::vector<long>> LongsOf(Display* display, Window window, const char* property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, AtomNamed(display, property), 0, kMostItems, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::vector<long>> items;
  if (data && format == 32) {
    // Xlib hands format 32 items as longs.
    const long* values = reinterpret_cast<const long*>(data);
    // The count is in items, not bytes, and each item takes a whole long in memory, eight bytes on
    // 64-bit Linux.
    items.emplace(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

std::optional<long> LongOf(Display* display, Window window, const char* property) {
  std::optional<std::vector<long>> items = LongsOf(display, window, property);
  if (!items || items->empty()) return std::nullopt;
  return items->front();
}

std::string TitleOf(Display* display, Window window) {
  std::optional<std::string> title =
      TextProperty(display, window, AtomNamed(display, "_NET_WM_NAME"));
  // An empty _NET_WM_NAME counts as missing, and the older WM_NAME is read instead.
  if (!title || title->empty()) title = TextProperty(display, window, XA_WM_NAME);
  return title.value_or("");
}

std::string ClassOf(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return "";
  std::string name = hint.res_class ? hint.res_class : "";
  // XGetClassHint allocates both strings, so the unused name must be freed too.
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

bool HasProtocol(Display* display, Window window, const char* protocol) {
  Atom wanted = AtomNamed(display, protocol);
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == wanted;
  XFree(protocols);
  return found;
}

void IgnoreErrorsOfVanishedWindows() {
  XErrorHandler before = XSetErrorHandler(DropErrorsOfVanishedWindows);
  // On a second call the handler found is this one; keeping it as the previous one would make it
  // call itself without end.
  if (before != DropErrorsOfVanishedWindows) previousHandler = before;
}

}  // namespace tasklist

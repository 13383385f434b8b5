#include "platform/x11/clients/window_titles.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// The longest title read, in 32-bit units.
constexpr std::uint32_t kLongestTitle = 1 << 16;

xcb_get_property_cookie_t AskText(xcb_connection_t* connection, Window window, Atom property) {
  return xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                          static_cast<xcb_atom_t>(property), XCB_GET_PROPERTY_TYPE_ANY, 0,
                          kLongestTitle);
}

// An 8-bit property read as UTF-8 whatever its type says: some tools set _NET_WM_NAME as STRING.
std::string Utf8Text(const xcb_get_property_reply_t& reply) {
  if (reply.format != 8) return std::string();
  const auto* data = static_cast<const char*>(xcb_get_property_value(&reply));
  return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(&reply)));
}

// WM_NAME in whichever encoding it was set (STRING, COMPOUND_TEXT, UTF8_STRING), as UTF-8.
std::string LegacyText(const xcb_get_property_reply_t& reply) {
  if (reply.type == XCB_NONE || reply.format != 8) return std::string();
  XTextProperty name{};
  name.value = static_cast<unsigned char*>(xcb_get_property_value(&reply));
  name.encoding = reply.type;
  name.format = reply.format;
  name.nitems = static_cast<unsigned long>(xcb_get_property_value_length(&reply));
  std::string text;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(XDisplay(), &name, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) text = list[0];
    XFreeStringList(list);
  }
  return text;
}

// The reply's text, or nothing when the window is gone or has no such property.
std::string TextOf(xcb_connection_t* connection, xcb_get_property_cookie_t cookie,
                   std::string (*decode)(const xcb_get_property_reply_t&)) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
  std::free(error);
  std::string text = reply ? decode(*reply) : std::string();
  std::free(reply);
  return text;
}

}  // namespace

std::vector<std::string> WindowTitles(const std::vector<Window>& windows) {
  // Through XCB on Xlib's own connection, every request sent before the first reply is read:
  // one round trip for them all. Errors come back with their replies.
  xcb_connection_t* connection = XGetXCBConnection(XDisplay());
  std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
  asked.reserve(windows.size());
  for (Window window : windows) {
    asked.emplace_back(AskText(connection, window, XAtom("_NET_WM_NAME")),
                       AskText(connection, window, XA_WM_NAME));
  }
  std::vector<std::string> titles;
  titles.reserve(windows.size());
  for (const auto& [netName, name] : asked) {
    std::string title = TextOf(connection, netName, Utf8Text);
    std::string legacy = TextOf(connection, name, LegacyText);
    titles.push_back(title.empty() ? legacy : title);
  }
  return titles;
}

std::string WindowTitle(Window window) {
  return WindowTitles({window}).front();
}

}  // namespace platform::x11

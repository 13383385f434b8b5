/*
 * Asks the server for the attributes and geometry of many windows in one batch. The first loop
 * only sends requests and keeps their cookies; the second collects the replies, matching them to
 * windows by index. Results have the same length and order as the input, so callers can pair the
 * two by position.
 */
#include "platform/x11/clients/window_facts.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

std::vector<WindowFacts> FactsOf(const std::vector<Window>& windows) {
  // Requests through XCB on Xlib's own connection keep their order with Xlib's; their errors
  // (a window that is gone) come back with the reply asked for, not to the error handler.
  xcb_connection_t* connection = XGetXCBConnection(XDisplay());
  std::vector<xcb_get_window_attributes_cookie_t> attributes;
  std::vector<xcb_get_geometry_cookie_t> geometries;
  attributes.reserve(windows.size());
  geometries.reserve(windows.size());
  for (Window window : windows) {
    auto id = static_cast<xcb_window_t>(window);
    attributes.push_back(xcb_get_window_attributes(connection, id));
    geometries.push_back(xcb_get_geometry(connection, id));
  }
  std::vector<WindowFacts> facts(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attribute =
        xcb_get_window_attributes_reply(connection, attributes[i], &error);
    std::free(error);
    error = nullptr;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometries[i], &error);
    std::free(error);
    // The window may vanish between its two requests, so one reply can come without the other.
    // Both are needed; otherwise the entry keeps its defaults, with exists false.
    if (attribute && geometry) {
      WindowFacts& each = facts[i];
      each.exists = true;
      each.viewable = attribute->map_state == XCB_MAP_STATE_VIEWABLE;
      each.overrideRedirect = attribute->override_redirect != 0;
      each.inputOnly = attribute->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
      each.x = geometry->x + geometry->border_width;
      each.y = geometry->y + geometry->border_width;
      each.width = geometry->width;
      each.height = geometry->height;
    }
    // Each reply belongs to the caller and is freed with free, which accepts the null of a failed
    // request.
    std::free(attribute);
    std::free(geometry);
  }
  return facts;
}

}  // namespace platform::x11

#include "platform/x11/scale.h"

#include <FL/Enumerations.H>
#include <X11/Xlib.h>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

void UseDisplayScale() {
  std::optional<int> setting = ScaleSettingFromEnvironment("the display's Xft.dpi decides");
  // Xlib reads the resource from the RESOURCE_MANAGER property the desktop set on the root.
  SetDisplayScale(setting ? *setting : ScaleForDpi(XGetDefault(XDisplay(), "Xft", "dpi")));
  // FLTK's own widgets without a size of their own (the items of popup menus) follow.
  static const Fl_Fontsize unscaled = FL_NORMAL_SIZE;
  FL_NORMAL_SIZE = unscaled * DisplayScale();
}

}  // namespace platform::x11

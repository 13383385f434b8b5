#include "platform/x11/dialogs/widget_scale.h"

#include <FL/Fl_Group.H>

namespace platform::x11 {

namespace {

// FLTK 1.3 places every widget relative to its window, also inside groups. The widgets are
// moved one by one: a group's own resize would move its children by its resizing rules.
void ScaleChildren(Fl_Group& group, int scale) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    child->Fl_Widget::resize(child->x() * scale, child->y() * scale, child->w() * scale,
                             child->h() * scale);
    if (Fl_Group* inner = child->as_group(); inner && !child->as_window()) {
      ScaleChildren(*inner, scale);
    }
  }
  group.init_sizes();  // the resizing rules start from the new sizes
}

}  // namespace

void ScaleWidgetTree(Fl_Window& window, int scale) {
  if (scale <= 1 || window.shown()) return;
  window.Fl_Widget::resize(window.x(), window.y(), window.w() * scale, window.h() * scale);
  ScaleChildren(window, scale);
}

}  // namespace platform::x11

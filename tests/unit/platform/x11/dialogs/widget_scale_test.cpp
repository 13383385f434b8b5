// FLTK windows laid out in fixed pixels, multiplied by the scale.
#include "platform/x11/dialogs/widget_scale.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <array>

using platform::x11::ScaleWidgetTree;

namespace {

std::array<int, 4> Box(const Fl_Widget& widget) {
  return {widget.x(), widget.y(), widget.w(), widget.h()};
}

}  // namespace

TEST(WidgetScale, EveryWidgetAlsoInsideResizableGroupsIsScaledOnce) {
  Fl_Window window(300, 200, 120, 80);
  auto* group = new Fl_Group(10, 10, 100, 50);
  auto* inner = new Fl_Box(20, 20, 30, 10);
  group->resizable(inner);  // a group's own resize would stretch this one
  group->end();
  auto* outer = new Fl_Box(10, 65, 40, 10);
  window.resizable(group);
  window.end();

  ScaleWidgetTree(window, 2);

  EXPECT_EQ(Box(window), (std::array<int, 4>{300, 200, 240, 160}));  // placed where it was
  EXPECT_EQ(Box(*group), (std::array<int, 4>{20, 20, 200, 100}));
  EXPECT_EQ(Box(*inner), (std::array<int, 4>{40, 40, 60, 20}));
  EXPECT_EQ(Box(*outer), (std::array<int, 4>{20, 130, 80, 20}));
  // The resizing rules start from the scaled layout: growing the window grows the group.
  window.size(260, 160);
  EXPECT_EQ(Box(*group), (std::array<int, 4>{20, 20, 220, 100}));
}

// Task List: the desktop's windows, to switch to one, end one, or arrange them all. In a
// Wayland session it lists the compositor's windows natively; elsewhere X11's.
#include <FL/Fl.H>
#include <FL/x.H>

#include "taskman/task_list_window.h"
#include "taskman/window_list.h"
#include "taskman/x_properties.h"
#ifdef PELLAGO_WAYLAND
#include "taskman/wayland_main.h"
#endif

int main(int argc, char** argv) {
#ifdef PELLAGO_WAYLAND
  if (std::optional<int> status = tasklist::RunOnWayland()) return *status;
#endif
  Fl_Window::default_xclass("tasklist");
  fl_open_display();
  if (!fl_display) return 1;
  // FLTK installs its own error handler when it opens the display; this one goes after it.
  tasklist::IgnoreErrorsOfVanishedWindows();

  bool manager = tasklist::WindowManagerRunning(fl_display);
  tasklist::TaskListWindow window(fl_display, manager);
  int screenX = 0, screenY = 0, screenW = 0, screenH = 0;
  Fl::screen_work_area(screenX, screenY, screenW, screenH);
  window.position(screenX + (screenW - window.w()) / 2, screenY + (screenH - window.h()) / 2);
  window.show(argc, argv);
  return Fl::run();
}

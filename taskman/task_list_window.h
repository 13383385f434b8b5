// The Task List window: the list of windows and the six buttons that act on them.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <X11/Xlib.h>

#include <vector>

#include "taskman/arrangement.h"
#include "taskman/window_list.h"

namespace tasklist {

class TaskListWindow;

// The list: Enter switches to the selected window, a typed letter selects the next title that
// begins with it. Keys with Alt reach the buttons' shortcuts.
class WindowBrowser : public Fl_Hold_Browser {
 public:
  WindowBrowser(int x, int y, int w, int h, TaskListWindow& owner);
  int handle(int event) override;

 private:
  TaskListWindow& owner_;
};

class TaskListWindow : public Fl_Double_Window {
  friend void OnListEvent(Fl_Widget*, void*);

 public:
  TaskListWindow(Display* display, bool manager);

  using Fl_Double_Window::show;
  void show() override;

  // Reads the desktop's windows again and keeps the selection on the same window if it is
  // still there.
  void Refresh();
  void SelectNextStartingWith(char letter);

  void SwitchTo();
  void EndTask();
  void Cancel();
  void CascadeAll();
  void TileAll();
  void ArrangeAllIcons();

 private:
  // Where the list stands on the screen.
  Rect Place() const;
  // The window of the selected row, 0 when none is selected.
  Window Selected() const;
  void Fill(Window keep);
  // Describes the rows on the window, for programs that read the screen: the property
  // _PELLAGO_TASK_LIST holds a line per row, the window's id and its title, the selected row's
  // line starting with "*".
  void Publish();

  Display* display_;
  bool manager_;
  std::vector<TaskWindow> windows_;
  WindowBrowser list_;
  Fl_Button switchTo_, endTask_, cancel_, cascade_, tile_, arrangeIcons_;
};

}  // namespace tasklist

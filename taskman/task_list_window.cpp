/*
 * Shows the desktop's windows in an FLTK browser and acts on the selected one. Browser row n
 * stands for windows_[n - 1], and Fill rebuilds both together, so a row number is only good until
 * the next Fill. Switch To and End Task take what they need from the list, hide it and then act,
 * while the arranging buttons leave it open and read the windows again. Changes of the rows or the
 * selection end in Publish, which mirrors them in an X property.
 */
#include "taskman/task_list_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "platform/common/title_search.h"
#include "taskman/end_task.h"
#include "taskman/question_box.h"
#include "taskman/window_arranging.h"
#include "taskman/window_requests.h"

namespace tasklist {

namespace {

constexpr int kWidth = 344, kHeight = 236;
constexpr int kMargin = 10, kButtonWidth = 100, kButtonHeight = 26, kGap = 12;
// 236 less two margins, two button rows and two gaps of 8 leaves 148. The button rows then start
// at 166 and 200, and the second ends at 226, a margin above the bottom.
constexpr int kListHeight = kHeight - 2 * kMargin - 2 * kButtonHeight - 2 * 8;
constexpr int kOk = 1;

int ButtonX(int column) {
  return kMargin + column * (kButtonWidth + kGap);
}
int ButtonY(int row) {
  return kMargin + kListHeight + 8 + row * (kButtonHeight + 8);
}

// Makes an FLTK callback of a method. The pointer registered with it must be a TaskListWindow*, as
// it comes back through void* unchecked.
template <void (TaskListWindow::*Action)()>
void Call(Fl_Widget*, void* window) {
  (static_cast<TaskListWindow*>(window)->*Action)();
}

// The row's text as the browser shows it: "@" starts a format code there, so it is doubled.
std::string RowText(const TaskWindow& window) {
  // Only a title that begins with "@" is changed: "@home" becomes "@.@home", where "@." makes the
  // browser print the rest as it stands.
  std::string text;
  if (!window.title.empty() && window.title[0] == '@') text = "@.";
  text += window.title;
  return text;
}

}  // namespace

void OnListEvent(Fl_Widget*, void* data) {
  auto* window = static_cast<TaskListWindow*>(data);
  window->Publish();
  // A double click on a row switches to its window.
  if (Fl::event_clicks() > 0 && Fl::event() == FL_RELEASE) window->SwitchTo();
}

WindowBrowser::WindowBrowser(int x, int y, int w, int h, TaskListWindow& owner)
    : Fl_Hold_Browser(x, y, w, h), owner_(owner) {}

// Returning 1 marks the key as used. Spaces, control characters, characters of several bytes and
// keys held with Alt, Ctrl or Meta go on to the browser, which handles the arrows too.
int WindowBrowser::handle(int event) {
  if (event == FL_KEYBOARD) {
    int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter) {
      owner_.SwitchTo();
      return 1;
    }
    bool plain = !(Fl::event_state() & (FL_ALT | FL_CTRL | FL_META));
    const char* text = Fl::event_text();
    if (plain && Fl::event_length() == 1 && static_cast<unsigned char>(text[0]) > ' ' &&
        text[0] != 0x7f) {
      owner_.SelectNextStartingWith(text[0]);
      return 1;
    }
  }
  return Fl_Hold_Browser::handle(event);
}

TaskListWindow::TaskListWindow(Display* display, bool manager)
    : Fl_Double_Window(kWidth, kHeight, "Task List"),
      display_(display),
      manager_(manager),
      list_(kMargin, kMargin, kWidth - 2 * kMargin, kListHeight, *this),
      switchTo_(ButtonX(0), ButtonY(0), kButtonWidth, kButtonHeight, "&Switch To"),
      endTask_(ButtonX(1), ButtonY(0), kButtonWidth, kButtonHeight, "&End Task"),
      cancel_(ButtonX(2), ButtonY(0), kButtonWidth, kButtonHeight, "Cancel"),
      cascade_(ButtonX(0), ButtonY(1), kButtonWidth, kButtonHeight, "&Cascade"),
      tile_(ButtonX(1), ButtonY(1), kButtonWidth, kButtonHeight, "&Tile"),
      arrangeIcons_(ButtonX(2), ButtonY(1), kButtonWidth, kButtonHeight, "&Arrange Icons") {
  end();
  list_.callback(OnListEvent, this);
  // The callback must also run when the selection stays the same, or a double click on the row
  // already selected would go unnoticed.
  list_.when(FL_WHEN_RELEASE_ALWAYS);
  switchTo_.callback(Call<&TaskListWindow::SwitchTo>, this);
  endTask_.callback(Call<&TaskListWindow::EndTask>, this);
  cancel_.callback(Call<&TaskListWindow::Cancel>, this);
  cascade_.callback(Call<&TaskListWindow::CascadeAll>, this);
  tile_.callback(Call<&TaskListWindow::TileAll>, this);
  arrangeIcons_.callback(Call<&TaskListWindow::ArrangeAllIcons>, this);
  // Escape and the window manager's close button.
  callback(Call<&TaskListWindow::Cancel>, this);
  // No window has the id 0, so the first row gets selected. There is no X window yet, so Publish
  // returns at once and show() publishes these rows later.
  Fill(0);
}

void TaskListWindow::show() {
  Fl_Double_Window::show();
  Publish();
}

void TaskListWindow::Publish() {
  if (!shown()) return;
  std::string rows;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    // Browser rows count from 1, the vector from 0. A selected window 42 titled Notes gives the
    // line "*42 Notes"; the other lines begin with a space.
    rows += static_cast<int>(i) + 1 == list_.value() ? "*" : " ";
    rows += std::to_string(windows_[i].id) + " " + windows_[i].title + "\n";
  }
  XChangeProperty(display_, fl_xid(this), XInternAtom(display_, "_PELLAGO_TASK_LIST", False),
                  XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(rows.data()),
                  static_cast<int>(rows.size()));
  XFlush(display_);
}

void TaskListWindow::Refresh() {
  // Selected() is evaluated before Fill replaces windows_, while row and vector still match.
  Fill(Selected());
}

void TaskListWindow::Fill(Window keep) {
  windows_ = ListTaskWindows(display_, shown() ? fl_xid(this) : 0);
  list_.clear();
  // Falls back to the first row when the window to keep is gone, and to 0, no row, when the list
  // is empty.
  int select = windows_.empty() ? 0 : 1;
  for (const TaskWindow& window : windows_) {
    list_.add(RowText(window).c_str());
    if (window.id == keep) select = list_.size();
  }
  if (select) list_.select(select);
  bool any = !windows_.empty();
  for (Fl_Button* button : {&switchTo_, &endTask_}) {
    if (any)
      button->activate();
    else
      button->deactivate();
  }
  // Pressing a button may have moved the keyboard there; this brings it back so that letters and
  // Enter work on the rows again.
  list_.take_focus();
  Publish();
}

Window TaskListWindow::Selected() const {
  int row = list_.value();
  if (row < 1 || row > static_cast<int>(windows_.size())) return 0;
  return windows_[row - 1].id;
}

void TaskListWindow::SelectNextStartingWith(char letter) {
  std::vector<std::string> titles;
  for (const TaskWindow& window : windows_) titles.push_back(window.title);
  // The search counts from 0, so the browser's row goes in less one, -1 when none is selected, and
  // the result comes back plus one.
  int next = platform::NextTitleStartingWith(titles, list_.value() - 1, letter);
  if (next < 0) return;
  list_.select(next + 1);
  list_.middleline(next + 1);
  Publish();
}

void TaskListWindow::SwitchTo() {
  Window window = Selected();
  if (!window) return;
  // The list goes first: a window manager hands the keyboard on when the focused window goes,
  // and that must not come after the chosen window took it.
  Window own = fl_xid(this);
  // Hiding destroys the X window, so its id was read before; afterwards it only serves to wait
  // for.
  hide();
  WaitUntilLetGo(display_, own, manager_);
  Activate(display_, window, manager_);
}

void TaskListWindow::EndTask() {
  int row = list_.value();
  if (row < 1 || row > static_cast<int>(windows_.size())) return;
  TaskWindow window = windows_[row - 1];
  // The request's own time goes with the ping; the questions stand where the list stood.
  Time time = fl_event_time;
  Rect place = Place();
  // With no window shown Fl::run() is due to return, but only after this callback, so the
  // questions are still asked and answered before the program ends.
  hide();
  EndTaskOf(display_, window, manager_, time, place);
}

Rect TaskListWindow::Place() const {
  return {x(), y(), w(), h()};
}

void TaskListWindow::Cancel() {
  // The list is the last window shown, so hiding it lets Fl::run() return and the program end.
  hide();
}

void TaskListWindow::CascadeAll() {
  CascadeWindows(display_, windows_, manager_);
  // Showing a window that is already open raises it, which puts the list back above the windows
  // just placed.
  show();
  Refresh();
}

void TaskListWindow::TileAll() {
  TileWindows(display_, windows_, manager_);
  show();
  Refresh();
}

void TaskListWindow::ArrangeAllIcons() {
  IconsArranged result = ArrangeIcons(display_, windows_, manager_);
  const char* text = result == IconsArranged::ManagerKeepsThem
                         ? "The window manager keeps the minimized windows: there are no icons "
                           "to arrange."
                     : result == IconsArranged::NoneMinimized ? "No window is minimized."
                                                              : nullptr;
  // A null text means icons were arranged, and then no box appears.
  if (text) AskInBox({text, {{"OK", kOk}}, kOk, kOk}, Place());
  Refresh();
}

}  // namespace tasklist

#include "platform/x11/dialog_runner.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/host/dos_path.h"
#include "platform/system_colors.h"
#include "platform/x11/dialog_mark.h"
#include "platform/x11/top_level_window.h"
#include "platform/x11/x_display.h"

namespace platform::x11 {

namespace {

// Dialog units in pixels: a quarter of the font's average character width across, an eighth of
// its height down.
struct DialogUnits {
  int fontSize = 13;
  int charWidth = 7;
  int charHeight = 16;

  int X(int units) const { return (units * charWidth + 2) / 4; }
  int Y(int units) const { return (units * charHeight + 4) / 8; }
};

// Every face the templates name is drawn with the desktop's sans-serif face.
DialogUnits Measure(int points) {
  DialogUnits units;
  units.fontSize = std::max(8, (points * 4 + 1) / 3);  // points at 96 dots per inch
  fl_font(FL_HELVETICA, units.fontSize);
  double sample = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  units.charWidth = std::max(1, (static_cast<int>(sample) / 26 + 1) / 2);
  units.charHeight = std::max(1, fl_height());
  return units;
}

Fl_Color ToFl(COLORREF color) {
  return fl_rgb_color(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The colour the dialog answered for a part, or the system colour.
Fl_Color PartColor(const RunningDialog& dialog, int kind, int systemColor) {
  const auto& answer = dialog.colors[kind];
  return ToFl(answer ? answer->brush : SystemColor(systemColor));
}

// FLTK draws "@..." as a symbol; the program's texts mean the character itself.
std::string Literal(const std::string& text) {
  std::string shown;
  for (char c : text) {
    shown += c;
    if (c == '@') shown += '@';
  }
  return shown;
}

// The mnemonic of a text ("&Browse" -> 'b'), or 0.
char Mnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Label && kind != ControlKind::Frame;
}

// A label that underlines its mnemonic, as buttons do.
class LabelBox : public Fl_Box {
 public:
  LabelBox(int x, int y, int w, int h, bool mnemonic) : Fl_Box(x, y, w, h) {
    if (mnemonic) set_flag(SHORTCUT_LABEL);
  }
};

// A push button; the default one has a dark outline. Its mnemonic clicks it and leaves the
// keyboard focus where it was, so that Enter still means the default button.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h, bool isDefault)
      : Fl_Button(x, y, w, h), default_(isDefault) {}
  int handle(int event) override {
    if (event != FL_SHORTCUT) return Fl_Button::handle(event);
    Fl_Widget* focused = Fl::focus();
    int used = Fl_Button::handle(event);
    if (used && focused && Fl::focus() == this) Fl::focus(focused);
    return used;
  }
  void draw() override {
    Fl_Button::draw();
    if (default_) {
      fl_color(FL_BLACK);
      fl_rect(x(), y(), w(), h());
    }
  }

 private:
  bool default_;
};

// An edit. The one a dialog opens with has its text selected when the focus first arrives, so
// that typing replaces it, as moving there with Tab does.
class EditView : public Fl_Input {
 public:
  EditView(int x, int y, int w, int h, bool opensDialog)
      : Fl_Input(x, y, w, h), selectAll_(opensDialog) {}
  int handle(int event) override {
    int used = Fl_Input::handle(event);
    if (event == FL_FOCUS && selectAll_) {
      selectAll_ = false;
      position(size(), 0);
    }
    return used;
  }

 private:
  bool selectAll_;
};

// A list box leaves Enter and Esc to its dialog. A character typed into it selects the next row
// that begins with it, as the desktop's lists do: it never reaches the dialog as the mnemonic of
// a button (a "d" typed to find a row must not press "&Delete").
class ListView : public Fl_Hold_Browser {
 public:
  using Fl_Hold_Browser::Fl_Hold_Browser;
  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape) return 0;
      if (TypedText()) {
        SelectRowBeginningWith(Fl::event_text()[0]);
        return 1;
      }
    }
    return Fl_Hold_Browser::handle(event);
  }

 private:
  // A key that types text, without Alt or Ctrl (those are the dialog's).
  static bool TypedText() {
    const char* typed = Fl::event_text();
    if (Fl::event_state() & (FL_ALT | FL_CTRL | FL_META) || !typed || !typed[0]) return false;
    auto first = static_cast<unsigned char>(typed[0]);
    return first >= 0x80 || std::isprint(first);
  }

  void SelectRowBeginningWith(char typed) {
    int letter = std::tolower(static_cast<unsigned char>(typed));
    int lines = size();
    for (int step = 1; step <= lines; ++step) {
      int line = (value() - 1 + step) % lines + 1;  // after the selected one, round to it
      const char* row = text(line);
      if (row && std::tolower(static_cast<unsigned char>(row[0])) == letter) {
        value(line);
        make_visible(line);
        do_callback();
        return;
      }
    }
  }
};

class DialogView;

struct ControlView {
  DialogView* view = nullptr;
  HWND hwnd = 0;
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  char mnemonic = 0;
  Fl_Widget* widget = nullptr;
  std::string text;               // the text shown
  std::vector<std::string> rows;  // the rows shown
  int check = -1;                 // the check shown, -1 before the first
};

// Shown as a top-level window of the desktop's own making. FLTK's show(), which moving the
// focus calls when no window manager runs, then only maps it again: it never builds a second X
// window for it, which would outlive the dialog and end the bar at its next event.
class DialogView : public TopLevelWindow<Fl_Double_Window> {
 public:
  DialogView(HWND dialog, const RunningDialog& data, const DialogUnits& units)
      : TopLevelWindow(units.X(data.at.w), units.Y(data.at.h)), dialog_(dialog) {
    role.type = "_NET_WM_WINDOW_TYPE_DIALOG";
    copy_label(data.caption.c_str());
    caption_ = data.caption;
    color(PartColor(data, CTLCOLOR_DLG, COLOR_BTNFACE));
    callback(Closed, this);
    controls_.reserve(data.controls.size());
    for (const DialogControl& control : data.controls) Add(data, control, units);
    end();
    set_modal();
    Sync();
  }

  // Shows the dialog's data again where it changed.
  void Sync() {
    const RunningDialog* data = FindDialog(dialog_);
    if (!data || (data->revision == revision_ && ViewOf(Fl::focus()))) return;
    revision_ = data->revision;
    if (data->caption != caption_) {
      caption_ = data->caption;
      copy_label(caption_.c_str());
    }
    for (ControlView& view : controls_) {
      if (const DialogControl* control = FindControl(view.hwnd)) Show(view, *control);
    }
    // After a nested dialog the keyboard focus is nowhere: put it back too.
    if (data->focus != focus_ || !ViewOf(Fl::focus())) {
      focus_ = data->focus;
      if (ControlView* view = ViewOf(focus_); view && shown() && view->widget->visible()) {
        view->widget->take_focus();
      }
    }
    Mark();
  }

  // Keeps the dialog's mark on its window up to date.
  void Mark() {
    const RunningDialog* data = FindDialog(dialog_);
    if (!data || !shown()) return;
    std::string mark = DialogMark(*data, [this](const DialogControl& control) {
      const ControlView* view = ViewOf(control.hwnd);
      const Fl_Widget* widget = view ? view->widget : nullptr;
      return widget ? PixelRect{widget->x(), widget->y(), widget->w(), widget->h()} : PixelRect{};
    });
    if (mark == mark_) return;
    mark_ = mark;
    SetUtf8Property(fl_xid(this), XAtom("_PELLAGO_DIALOG"), mark_);
  }

  // After the user's action was handled: hide once the dialog has ended, else show changes.
  void Handled() {
    const RunningDialog* data = FindDialog(dialog_);
    if (!data || data->ended) {
      hide();
      return;
    }
    Sync();
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD && Key()) return 1;
    int used = Fl_Double_Window::handle(event);
    // Without a focused control the keys arrive as shortcuts.
    if (!used && event == FL_SHORTCUT && Key()) used = 1;
    if (!used && event == FL_SHORTCUT && LabelMnemonic()) used = 1;
    ReportFocus();
    return used;
  }

 private:
  void Add(const RunningDialog& data, const DialogControl& control, const DialogUnits& units) {
    // Edges are rounded, not sizes, so that controls that meet in the template meet here.
    int x = units.X(control.at.x), y = units.Y(control.at.y);
    int w = std::max(1, units.X(control.at.x + control.at.w) - x);
    int h = std::max(1, units.Y(control.at.y + control.at.h) - y);
    ControlView view;
    view.view = this;
    view.hwnd = control.hwnd;
    view.id = control.id;
    view.kind = control.kind;
    view.mnemonic = Mnemonic(control.text);
    Fl_Widget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Label: {
        auto* box = new LabelBox(x, y, w, h, view.mnemonic != 0);
        bool answered = data.colors[CTLCOLOR_STATIC].has_value();
        box->box(answered ? FL_FLAT_BOX : FL_NO_BOX);
        box->color(PartColor(data, CTLCOLOR_STATIC, COLOR_BTNFACE));
        // A label the program writes to (the directory of a file dialog) shows what fits in its
        // rectangle. The template's fixed texts are shown whole: the desktop's font runs a
        // little wider than the one they were measured for.
        Fl_Align clip = control.id != kNoControlId ? FL_ALIGN_CLIP : 0;
        box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | clip |
                   ((control.options & kRightAligned) ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT));
        widget = box;
        break;
      }
      case ControlKind::Frame: {
        auto* box = new Fl_Box(x, y, w, h);
        box->box(FL_BORDER_FRAME);
        box->color(FL_BLACK);
        widget = box;
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = new Fl_Check_Button(x, y, w, h);
        box->box(FL_FLAT_BOX);
        box->color(PartColor(data, CTLCOLOR_BTN, COLOR_BTNFACE));
        box->callback(Pressed);
        widget = box;
        break;
      }
      case ControlKind::Edit: {
        auto* input = new EditView(x, y, w, h, control.hwnd == data.focus);
        input->color(PartColor(data, CTLCOLOR_EDIT, COLOR_WINDOW));
        input->textsize(units.fontSize);
        input->textfont(FL_HELVETICA);
        input->maximum_size(control.textLimit > 0 ? control.textLimit : 32767);
        input->when(FL_WHEN_CHANGED);
        input->callback(Typed);
        widget = input;
        break;
      }
      case ControlKind::Button: {
        auto* button = new PushButton(x, y, w, h, (control.options & kDefaultButton) != 0);
        button->color(PartColor(data, CTLCOLOR_BTN, COLOR_BTNFACE));
        button->callback(Pressed);
        widget = button;
        break;
      }
      case ControlKind::ListBox: {
        auto* list = new ListView(x, y, w, h);
        list->color(PartColor(data, CTLCOLOR_LISTBOX, COLOR_WINDOW));
        list->format_char(0);
        list->textsize(units.fontSize);
        list->textfont(FL_HELVETICA);
        list->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
        list->callback(Selected);
        widget = list;
        break;
      }
    }
    widget->labelfont(FL_HELVETICA);
    widget->labelsize(units.fontSize);
    if (TakesFocus(control.kind)) {
      widget->set_visible_focus();
    } else {
      widget->clear_visible_focus();
    }
    controls_.push_back(view);
    ControlView& kept = controls_.back();
    widget->user_data(&kept);
    kept.widget = widget;
    kept.text = "\x01";  // nothing shown yet
    Show(kept, control);
  }

  void Show(ControlView& view, const DialogControl& control) {
    switch (control.kind) {
      case ControlKind::Label:
      case ControlKind::Button:
      case ControlKind::CheckBox:
        if (view.text != control.text) {
          view.text = control.text;
          view.widget->copy_label(Literal(control.text).c_str());
          redraw();
        }
        // Only a change of the data is shown: a box the user holds the button on shows what
        // the release will make of it.
        if (control.kind == ControlKind::CheckBox && view.check != control.check) {
          view.check = control.check;
          static_cast<Fl_Check_Button*>(view.widget)->value(control.check ? 1 : 0);
        }
        break;
      case ControlKind::Edit: {
        auto* input = static_cast<Fl_Input*>(view.widget);
        input->maximum_size(control.textLimit > 0 ? control.textLimit : 32767);
        if (control.text != input->value()) input->value(control.text.c_str());
        break;
      }
      case ControlKind::ListBox: {
        auto* list = static_cast<Fl_Hold_Browser*>(view.widget);
        if (view.rows != control.rows) {
          view.rows = control.rows;
          list->clear();
          for (const std::string& row : control.rows) list->add(row.c_str());
        }
        if (list->value() != control.selection + 1) {
          if (control.selection >= 0) {
            list->value(control.selection + 1);
            list->make_visible(control.selection + 1);
          } else {
            list->deselect();
          }
        }
        break;
      }
      case ControlKind::Frame:
        break;
    }
  }

  ControlView* ViewOf(HWND hwnd) {
    for (ControlView& view : controls_) {
      if (view.hwnd == hwnd) return &view;
    }
    return nullptr;
  }

  ControlView* ViewOf(const Fl_Widget* widget) {
    for (ControlView& view : controls_) {
      if (view.widget == widget) return &view;
    }
    return nullptr;
  }

  // Enter and Esc, before a list or an edit can take them.
  bool Key() {
    int key = Fl::event_key();
    if (key == FL_Escape) {
      UserCancelled(dialog_);
    } else if (key == FL_Enter || key == FL_KP_Enter) {
      ReportFocus();
      UserPressedEnter(dialog_);
    } else {
      return false;
    }
    Handled();
    return true;
  }

  // A label's mnemonic moves the focus to the next control that takes it.
  bool LabelMnemonic() {
    const char* typed = Fl::event_text();
    if (!typed || !typed[0] || typed[1]) return false;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
    const ControlView* focused = ViewOf(Fl::focus());
    bool inEdit = focused && focused->kind == ControlKind::Edit;
    if (inEdit && !(Fl::event_state() & FL_ALT)) return false;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      if (controls_[i].kind != ControlKind::Label || controls_[i].mnemonic != letter) continue;
      for (std::size_t next = i + 1; next < controls_.size(); ++next) {
        if (!TakesFocus(controls_[next].kind)) continue;
        controls_[next].widget->take_focus();
        ReportFocus();
        return true;
      }
    }
    return false;
  }

  void ReportFocus() {
    const ControlView* focused = ViewOf(Fl::focus());
    if (!focused || focused->hwnd == focus_) return;
    focus_ = focused->hwnd;
    UserFocused(dialog_, focused->id);
    Mark();
  }

  static void Closed(Fl_Widget*, void* self) {
    auto* view = static_cast<DialogView*>(self);
    UserCancelled(view->dialog_);
    view->Handled();
  }

  static void Pressed(Fl_Widget* widget, void*) {
    auto* control = static_cast<ControlView*>(widget->user_data());
    control->view->ReportFocus();
    UserPressed(control->view->dialog_, control->id);
    control->view->Handled();
  }

  static void Typed(Fl_Widget* widget, void*) {
    auto* control = static_cast<ControlView*>(widget->user_data());
    control->text = static_cast<Fl_Input*>(widget)->value();
    UserTyped(control->view->dialog_, control->id, control->text);
    control->view->Handled();
  }

  static void Selected(Fl_Widget* widget, void*) {
    auto* control = static_cast<ControlView*>(widget->user_data());
    int row = static_cast<Fl_Hold_Browser*>(widget)->value() - 1;
    if (row < 0) return;
    const DialogControl* data = FindControl(control->hwnd);
    HWND dialog = control->view->dialog_;
    if (Fl::event() == FL_RELEASE && Fl::event_clicks() > 0) {
      UserActivated(dialog, control->id, row);
    } else if (data && data->selection != row) {
      UserSelected(dialog, control->id, row);
    } else {
      return;
    }
    control->view->Handled();
  }

  HWND dialog_;
  std::string caption_;
  std::vector<ControlView> controls_;  // reserved up front: widgets point into it
  unsigned revision_ = 0;
  HWND focus_ = 0;
  std::string mark_;  // the mark last put on the window
};

// Places the dialog from its owner's top-left corner, kept on the screen.
void Place(DialogView& view, const RunningDialog& data, const DialogUnits& units) {
  int x = units.X(data.at.x), y = units.Y(data.at.y);
  RECT owner{};
  if (data.owner && GetWindowRect(data.owner, &owner)) {
    x += owner.left;
    y += owner.top;
  }
  x = std::clamp(x, Fl::x(), std::max(Fl::x(), Fl::x() + Fl::w() - view.w()));
  y = std::clamp(y, Fl::y(), std::max(Fl::y(), Fl::y() + Fl::h() - view.h()));
  view.position(x, y);
}

// The dialog windows shown, the innermost last.
std::vector<Fl_Window*>& Shown() {
  static std::vector<Fl_Window*> shown;
  return shown;
}

bool Viewable(Fl_Window& window) {
  if (!window.shown()) return false;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
         attributes.map_state == IsViewable;
}

void Activate(Fl_Window& window, const FltkDialogHooks& hooks) {
  if (hooks.activate) {
    hooks.activate(window);
  } else {
    XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  }
}

bool Ended(HWND dialog) {
  const RunningDialog* data = FindDialog(dialog);
  return !data || data->ended;
}

bool Step(const FltkDialogHooks& hooks) {
  if (hooks.wait) return hooks.wait();
  Fl::wait();
  return true;
}

}  // namespace

int RunDialogWithFltk(HWND dialog, const FltkDialogHooks& hooks) {
  const RunningDialog* data = FindDialog(dialog);
  if (!data) return IDCANCEL;
  fl_open_display();
  DialogUnits units = Measure(data->fontPoints);
  DialogView view(dialog, *data, units);
  Place(view, *data, units);
  if (hooks.show) {
    hooks.show(view, data->owner);
  } else {
    view.show();
  }
  // Dialogs it opens belong to its window.
  if (WindowSlot* slot = state().windows.Find(dialog)) slot->hostId = fl_xid(&view);
  if (RunningDialog* shown = FindDialog(dialog)) {
    shown->screenRect =
        RECT{static_cast<int16_t>(view.x()), static_cast<int16_t>(view.y()),
             static_cast<int16_t>(view.x() + view.w()), static_cast<int16_t>(view.y() + view.h())};
  }
  view.Mark();
  Shown().push_back(&view);
  bool active = false;
  while (!Ended(dialog)) {
    if (!active && Viewable(view)) {
      Activate(view, hooks);
      active = true;
    }
    if (!view.shown() || !Step(hooks)) break;
    DeliverPosted();
    view.Sync();
  }
  view.hide();
  if (WindowSlot* slot = state().windows.Find(dialog)) slot->hostId = 0;
  Shown().pop_back();
  if (!Shown().empty() && Viewable(*Shown().back())) Activate(*Shown().back(), hooks);
  if (!Ended(dialog)) UserCancelled(dialog);
  if (!Ended(dialog)) EndRunningDialog(dialog, IDCANCEL);
  data = FindDialog(dialog);
  return data ? data->result : IDCANCEL;
}

}  // namespace platform::x11

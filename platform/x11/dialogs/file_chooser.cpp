#include "platform/x11/dialogs/file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/x.H>

#include <cctype>
#include <string>

#include "platform/dialogs.h"
#include "platform/host/dos_path.h"
#include "platform/win16.h"
#include "platform/x11/dialogs/dialog_loop.h"
#include "platform/x11/placement.h"

namespace platform::x11 {

namespace {

// A DOS pattern ("*.exe") as an FLTK filter matched without regard to case ("*.[eE][xX][eE]").
std::string AnyCase(const std::string& pattern) {
  std::string filter;
  for (char c : pattern) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      filter += '[';
      filter += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      filter += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      filter += ']';
    } else {
      filter += c;
    }
  }
  return filter;
}

Fl_File_Input* FileNameField(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (auto* field = dynamic_cast<Fl_File_Input*>(child)) return field;
    if (Fl_Group* inner = child->as_group()) {
      if (Fl_File_Input* field = FileNameField(*inner)) return field;
    }
  }
  return nullptr;
}

// Centred on its owner (a dialog of the bar, or the bar), or on the screen, and kept on it.
void Place(Fl_Window& window, HWND owner) {
  RECT rect{};
  ScreenRect around{Fl::x(), Fl::y(), Fl::w(), Fl::h()};
  if (owner && GetWindowRect(owner, &rect)) {
    around = ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }
  ScreenRect screen = WorkAreaAt({around.x + around.w / 2, around.y + around.h / 2});
  ScreenPoint at = CentreOn(around, window.w(), window.h(), screen);
  window.position(at.x, at.y);
}

// What the chooser's own show() does, but with the window shown as a dialog of its owner where
// it was placed, instead of under the pointer.
void Show(Fl_File_Chooser& chooser, Fl_Window& window, HWND owner, const FltkDialogHooks& hooks) {
  Place(window, owner);
  if (hooks.show) {
    hooks.show(window, owner);
  } else {
    window.show();
  }
  Fl::flush();
  chooser.rescan_keep_filename();
  if (Fl_File_Input* field = FileNameField(window)) field->take_focus();
}

}  // namespace

bool RunFileDialogWithFltk(FileChoice& choice, const FltkDialogHooks& hooks) {
  fl_open_display();
  std::string directory = ToHostPath(choice.directory);
  std::string pattern = choice.pattern.empty() ? "*" : choice.pattern;
  std::string filter = pattern + " (" + AnyCase(pattern) + ")\tAll Files (*)";
  Fl_File_Chooser chooser(directory.empty() ? "/" : directory.c_str(), filter.c_str(),
                          Fl_File_Chooser::SINGLE, choice.caption.c_str());
  chooser.preview(0);
  // The chooser keeps its window to itself; its buttons know it.
  Fl_Window* window = chooser.newButton->window();
  Show(chooser, *window, choice.owner, hooks);
  bool active = false, running = true;
  while (running && chooser.shown()) {
    if (!active && window && Viewable(*window)) {
      Activate(*window, hooks);
      active = true;
    }
    running = Step(hooks);
    DeliverPosted();
  }
  chooser.hide();
  ActivateInnermost(hooks);
  if (!running) return false;
  const char* picked = chooser.value();
  if (!picked || !*picked) return false;
  choice.path = ToDosPath(picked);
  return true;
}

}  // namespace platform::x11

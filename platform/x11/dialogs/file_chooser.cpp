/*
 * Runs FLTK's file chooser modally and turns its answer into a DOS path. The start directory goes
 * in as a host path and the pattern as a filter for both letter cases. Step and DeliverPosted then
 * take turns until the chooser closes or Step returns false.
 */
#include "platform/x11/dialogs/file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/x.H>

#include <cctype>
#include <string>

#include "platform/dialogs.h"
#include "platform/host/dos_path.h"
#include "platform/x11/dialogs/dialog_loop.h"

namespace platform::x11 {

namespace {

// A DOS pattern ("*.exe") as an FLTK filter matched without regard to case ("*.[eE][xX][eE]").
std::string AnyCase(const std::string& pattern) {
  std::string filter;
  for (char c : pattern) {
    // The cast matters: isalpha is undefined for a negative char, which a byte above 127 can be.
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

}  // namespace

bool RunFileDialogWithFltk(FileChoice& choice, const FltkDialogHooks& hooks) {
  fl_open_display();
  std::string directory = ToHostPath(choice.directory);
  std::string pattern = choice.pattern.empty() ? "*" : choice.pattern;
  // "*.exe" becomes "*.exe (*.[eE][xX][eE])", a tab and "All Files (*)". FLTK splits the filters
  // at tabs and takes each pattern from its parentheses.
  std::string filter = pattern + " (" + AnyCase(pattern) + ")\tAll Files (*)";
  Fl_File_Chooser chooser(directory.empty() ? "/" : directory.c_str(), filter.c_str(),
                          Fl_File_Chooser::SINGLE, choice.caption.c_str());
  chooser.preview(0);
  chooser.show();
  // The chooser's window is its own; it is the modal window now.
  Fl_Window* window = Fl::modal();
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
  // When Step ended the loop, a name still standing in the chooser does not count as picked.
  if (!running) return false;
  const char* picked = chooser.value();
  if (!picked || !*picked) return false;
  choice.path = ToDosPath(picked);
  return true;
}

}  // namespace platform::x11

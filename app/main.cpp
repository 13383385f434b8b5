// The program on the X11 desktop.
#include "app/terminal_answers.h"
#include "platform/entry.h"
#include "platform/x11/x11_desktop.h"
#include "resources/module.h"
#include "shell/pellago.h"

int main(int argc, char** argv) {
  // Answered before the display is opened: no window, no question of another bar running.
  if (int answered = AnswerOnTerminal(argc, argv); answered != kNoQuestion) return answered;
  if (!platform::x11::Install()) return 1;
  resources::Install();
  int status = platform::StartProgram(WinMain, argc, argv);
  // Ended by the loss of the display (the bar saved on its way out), or with changes that could
  // not be saved: the run did not end well.
  return platform::x11::LostDisplay() || EndedWithUnsavedChanges() ? 1 : status;
}

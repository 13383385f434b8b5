#include "app/bar_run.h"

#include "app/terminal_answers.h"
#include "platform/entry.h"
#include "resources/module.h"
#include "shell/pellago.h"

int RunBar(int argc, char** argv, const DesktopCalls& desktop) {
  // Answered before the display is opened: no window, no question of another bar running.
  if (int answered = AnswerOnTerminal(argc, argv); answered != kNoQuestion) return answered;
  if (!desktop.install(argv)) return 1;
  resources::Install();
  int status = platform::StartProgram(WinMain, argc, argv);
  desktop.finishRequests();
  // Ended by the loss of the display (the bar saved on its way out), or with changes that could
  // not be saved: the run did not end well.
  return desktop.lostDisplay() || EndedWithUnsavedChanges() ? 1 : status;
}

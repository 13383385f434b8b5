// A dialog, message box, prompt or menu of the program that another program destroys: FLTK
// would go on waiting in its loop for a window that is gone. Each counts as closed without a
// choice (a menu as Escape closes it), and the program goes on.
#pragma once

namespace platform::x11 {

void SurviveDestroyedWindows();

}  // namespace platform::x11

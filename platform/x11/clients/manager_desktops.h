// The desktops of the window manager that runs, as the desktop's choice of them (see
// desktops_choice.h) keeps them: each kind tells the choice what changed and whether it still
// serves.
#pragma once

#include <utility>

#include "platform/own_desktops.h"

namespace platform::x11 {

class ManagerDesktops : public OwnDesktops {
 public:
  // Whether something changed since the last time asked; asking clears it.
  bool TakeChanges() { return std::exchange(changed_, false); }
  // Whether these desktops no longer serve: their manager ended, or did not carry out a switch.
  virtual bool Failed() = 0;
  // Activates the window through the manager's own channel, in order with the switches asked
  // for there; false where activation goes the EWMH way.
  virtual bool Activate(HWND) { return false; }

 protected:
  void NoteChange() { changed_ = true; }

 private:
  bool changed_ = false;
};

}  // namespace platform::x11

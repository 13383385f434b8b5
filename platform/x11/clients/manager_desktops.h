// The desktops of the window manager that runs, as the desktop's choice of them (see
// desktops_choice.h) keeps them: each kind tells the choice what changed and whether it still
// serves.
#pragma once

#include "platform/own_desktops.h"

namespace platform::x11 {

class ManagerDesktops : public OwnDesktops {
 public:
  // Whether something changed since the last time asked; asking clears it.
  virtual bool TakeChanges() = 0;
  // Whether these desktops no longer serve: their manager ended, or did not carry out a switch.
  virtual bool Failed() = 0;
  // Activates the window through the manager's own channel, in order with the switches asked
  // for there; false where activation goes the EWMH way.
  virtual bool Activate(HWND) { return false; }
};

}  // namespace platform::x11

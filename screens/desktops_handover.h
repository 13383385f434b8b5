// Window managers come and go while the bar runs: the screens pass between the manager's
// desktops and the bar's own hiding without a window lost or suddenly shown.
#pragma once

#include "platform/own_desktops.h"
#include "shell/pellago.h"

namespace desktops_handover {

// The manager's desktops are gone (its manager ended, or it did not carry out a switch): the
// windows on its other desktops become the bar's hidden screens, the desktop it showed the
// current screen. A switch the bar had asked for and the manager did not make is then made by
// the bar.
void TakeOver(PellagoBar& bar, platform::OwnDesktops& before);
// A manager with desktops has come: the current screen's windows stand on its desktop, which
// it shows, and the windows the bar hid go to their screens' desktops.
void HandOver(PellagoBar& bar, platform::OwnDesktops& desktops);

}  // namespace desktops_handover

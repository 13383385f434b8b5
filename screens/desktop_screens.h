// Screens on the desktop's own desktops: screen n is desktop n - 1, and the bar asks the
// desktop for switches and moves instead of hiding and showing windows itself. The window
// lists keep their meaning: TaskList[0] holds the current screen's windows when recorded, the
// list of each other screen the windows on its desktop, the current screen's list is empty.
#pragma once

#include "platform/own_desktops.h"
#include "shell/pellago.h"

namespace desktop_screens {

// Records every list from the desktops, topmost first: TaskList[0] the windows shown now (on
// the current desktop or on every one), each other screen's list the titled windows on its
// desktop, shown or minimized. At most 31 windows a list.
void Record(PellagoBar& bar, platform::OwnDesktops& desktops);
// Switches to the screen's desktop, asking first for enough desktops; the current screen's list
// empties at once, the others follow when the desktop says it has switched.
void SwitchTo(PellagoBar& bar, platform::OwnDesktops& desktops, int screen);
// What counts as a desktop in use: while the bar runs those of the windows and the current
// one; as it ends those of the windows, or only the first once every window is on its way
// there.
enum class InUse { WindowsAndCurrent, Windows, First };
// Asks for a desktop per screen, never fewer than the desktops had when the bar met them nor
// than are in use.
void KeepCount(PellagoBar& bar, platform::OwnDesktops& desktops, int screens,
               InUse inUse = InUse::WindowsAndCurrent);
// Whether the window stands on the current desktop or on every one.
bool OnCurrentDesktop(platform::OwnDesktops& desktops, HWND hwnd);
// The screen of a desktop; 0 for a desktop past the last screen the bar can have.
int16_t ScreenOf(long desktop);
// Switches to the first desktop and moves every window of the others there. Windows on every
// desktop stay where they are.
void BringAllToFirst(PellagoBar& bar, platform::OwnDesktops& desktops);
// Takes the current screen from the desktops and records the lists again.
void Follow(PellagoBar& bar, platform::OwnDesktops& desktops);

}  // namespace desktop_screens

// The flat record exchanged with the preferences dialog. Its fields are handed to the dialog's
// controls in the order the controls are created, so their order is fixed.
#pragma once

#include <cstdint>

struct TransferBuf {
  uint16_t chkControlPad;
  uint16_t chkVirtualScreen;
  uint16_t chkClock;
  uint16_t chkLaunchItem;
  uint16_t chkDragView;
  uint16_t chkDragPrint;
  char editNumVScreens[256];
  char editViewerPgm[256];
  uint16_t chkSoundEnabled;
  char editAlarmSound[256];
  char editStartupSound[256];
  uint16_t chkAlwaysOnTop;
  char editFont[256];
  char editFontSize[256];
};

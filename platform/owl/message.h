// A window message as the window objects' handlers receive it.
#pragma once

#include "platform/types.h"

struct TMessage {
  HWND Receiver = 0;
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LONG Result = 0;

  struct Words {
    WORD Lo;
    WORD Hi;
  };
  Words LP() const { return Words{LOWORD(LParam), HIWORD(LParam)}; }
};

using RTMessage = TMessage&;

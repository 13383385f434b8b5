/*
 * Chooses the answer by the part named in the message's high word; for other parts Msg.Result
 * stays untouched.
 */
#include "shell/dialog_colors.h"

void AnswerCtlColor(TMessage& Msg, COLORREF color, HBRUSH brush) {
  switch (static_cast<int>(Msg.LP().Hi)) {
    case CTLCOLOR_DLG:
      Msg.Result = brush;
      break;
    case CTLCOLOR_STATIC:
    case CTLCOLOR_BTN:
      SetBkColor(static_cast<HDC>(Msg.WParam), color);
      Msg.Result = brush;
      break;
    default:
      break;
  }
}

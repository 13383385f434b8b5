// The colours of the bar's dialogs: background, labels, frames and buttons light grey, edits
// and lists in the system colours.
#pragma once

#include "platform/owl/owl.h"

constexpr COLORREF kDialogGrey = RGB(192, 192, 192);

// Answers WM_CTLCOLOR: the dialog's background, labels, frames and buttons get brush, with
// the text background of the device context set to color; any other part gets no answer.
void AnswerCtlColor(TMessage& Msg, COLORREF color, HBRUSH brush);

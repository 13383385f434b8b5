// Mouse presses, dragging the bar by its logo, minimizing.
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

int16_t PressX(const TMessage& Msg) {
  return static_cast<int16_t>(Msg.LP().Lo);
}
int16_t PressY(const TMessage& Msg) {
  return static_cast<int16_t>(Msg.LP().Hi);
}

}  // namespace

void PellagoBar::WMLButtonDown(TMessage& Msg) {
  SetLastActiveWindow();
  // Mouse positions are unsigned words: a press is never left of the bar.
  Hit hit = LayoutOf(*this).HitTest(Msg.LP().Lo);
  switch (hit.section) {
    case Section::Logo:
      Move(Msg);
      break;
    case Section::Stop:
      Stop();
      break;
    case Section::Control:
      Control();
      break;
    case Section::Go:
      Go();
      break;
    case Section::Clock:
      SetAlarm();
      SetLastActiveWindow();
      break;
    case Section::VScreen:
      SwitchScreen(Msg, hit.start);
      break;
    case Section::Launch:
      LaunchButton(hit.index);
      break;
    case Section::MinMax:
      MaxMinimize();
      SetLastActiveWindow();
      break;
    case Section::Viewer:
    case Section::Printer:
    case Section::None:
      break;
  }
}

// The right button opens the control pad's menus and works on the launch buttons and the
// minimize button; on the clock, the screens and the drop targets it does nothing.
void PellagoBar::WMRButtonDown(TMessage& Msg) {
  WORD x = Msg.LP().Lo;
  WORD y = Msg.LP().Hi;
  if (y > BmpHeight || x < kLogoWidth) return;
  BarLayout layout = LayoutOf(*this);
  bool onPad = layout.control && x < layout.ClockStart();
  if (onPad || x >= layout.LaunchStart()) WMLButtonDown(Msg);
}

void PellagoBar::Move(TMessage& Msg) {
  IsButtonDown = 1;
  offsX = PressX(Msg);
  offsY = PressY(Msg);
  ClipCursorWin();
}

void PellagoBar::WMMouseMove(TMessage& Msg) {
  if (!IsButtonDown) return;
  IsMoving = 1;
  int16_t dx = static_cast<int16_t>(PressX(Msg) - offsX);
  int16_t dy = static_cast<int16_t>(PressY(Msg) - offsY);
  if (dx == 0 && dy == 0) return;
  Attr.X = static_cast<int16_t>(Attr.X + dx);
  Attr.Y = static_cast<int16_t>(Attr.Y + dy);
  SetWindowPos(HWindow, HWND_TOP, Attr.X, Attr.Y, 0, 0, SWP_NOSIZE);
  ClipCursorWin();
}

void PellagoBar::ClipCursorWin() {
  RECT bounds{Attr.X, Attr.Y, static_cast<int16_t>(Attr.X + Attr.W),
              static_cast<int16_t>(Attr.Y + Attr.H)};
  ClipCursor(&bounds);
}

void PellagoBar::WMLButtonUp(TMessage&) {
  IsButtonDown = 0;
  ClipCursor(nullptr);
  if (IsMoving) {
    IsMoving = 0;
    IsChanged = 1;
    InvalidateRect(HWindow, nullptr, FALSE);
  }
  SetLastActiveWindow();
}

void PellagoBar::MaxMinimize() {
  IsMinimized = IsMinimized ? 0 : 1;
  SetDim();
  InvalidateRect(HWindow, nullptr, TRUE);
}

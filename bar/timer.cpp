// The timer tick: the clock and the alarm.
#include <cstring>

#include "model/str.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

constexpr std::size_t kAlarmChars = 5;  // the hour and minutes of the clock text

void RedrawClock(PellagoBar& bar, int offs) {
  HDC dc = GetDC(bar.HWindow);
  HDC memDC = CreateCompatibleDC(dc);
  bar.DrawTime(dc, memDC, offs);
  ReleaseDC(bar.HWindow, dc);
  DeleteDC(memDC);
}

void RingAlarm(PellagoBar& bar) {
  // Cleared first: ticks keep arriving while the box below is open.
  bar.AlarmTime[0] = '\0';
  bar.PlaySound(bar.AlarmSound);
  MessageBox(bar.HWindow, "ALARM!!!", kAppName, MB_ICONEXCLAMATION);
}

}  // namespace

void PellagoBar::WMTimer(TMessage&) {
  UpdateTime();
  if (std::strcmp(Time, OldTime) == 0) return;
  BarLayout layout = LayoutOf(*this);
  if (layout.clock) RedrawClock(*this, layout.ClockStart());
  copytext(OldTime, Time);
  if (AlarmTime[0] && std::strncmp(Time, AlarmTime, kAlarmChars) == 0) RingAlarm(*this);
}

// Setting the clock's alarm. The time is kept in the form of the clock text's first five
// characters: the hour as two characters with a space for a leading zero, a colon, the minutes.
#include <cstdio>
#include <cstring>

#include "model/str.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

// The entry grows by one character at most (the space before a one-digit hour), so the
// normalised text of a full 15-character entry still fits here.
using AlarmText = char[sizeof PellagoBar::AlarmTime + 1];

// "7:30" -> " 7:30", "07:30" -> " 7:30"; every other text stays as typed. Hour 0 is the hour
// the 12-hour clock shows as 12: "00:00" and "0:30" -> "12:00" and "12:30".
void NormaliseAlarm(const char* typed, AlarmText& normalised) {
  if (typed[0] != '\0' && typed[1] == ':') {
    normalised[0] = ' ';
    copytext(normalised + 1, typed, sizeof normalised - 1);
  } else {
    copytext(normalised, typed);
    if (normalised[0] == '0') normalised[0] = ' ';
  }
  if (normalised[0] == ' ' && normalised[1] == '0' && normalised[2] == ':') {
    normalised[0] = '1';
    normalised[1] = '2';
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A time the clock shows: it counts the hours of a 12-hour dial with no AM or PM, " 1" to "12",
// and the minutes "00" to "59". Any other time would never ring.
bool IsAlarmForm(const char* text) {
  if (std::strlen(text) != 5 || text[2] != ':') return false;
  if (!(text[0] == ' ' || text[0] == '1') || !IsDigit(text[1])) return false;
  int hour = (text[0] == '1' ? 10 : 0) + (text[1] - '0');
  return hour >= 1 && hour <= 12 && text[3] >= '0' && text[3] <= '5' && IsDigit(text[4]);
}

// Asks for a repaint of the clock face so the bell appears or goes at once.
void ShowBell(PellagoBar& bar) {
  BarLayout layout = LayoutOf(bar);
  if (!layout.clock) return;
  RECT clock{static_cast<int16_t>(layout.ClockStart()), 0,
             static_cast<int16_t>(layout.ClockStart() + kClockWidth), bar.BmpHeight};
  InvalidateRect(bar.HWindow, &clock, FALSE);
}

}  // namespace

void PellagoBar::SetAlarm() {
  TInputDialog prompt(this, kAppName, "Enter Alarm Time like: 00:00", AlarmTime, sizeof AlarmTime);
  if (prompt.Execute() != IDOK) return;
  IsChanged = 1;
  if (AlarmTime[0] != '\0') {
    AlarmText normalised;
    NormaliseAlarm(AlarmTime, normalised);
    if (IsAlarmForm(normalised)) {
      copytext(AlarmTime, normalised);
    } else {
      char message[64];
      std::snprintf(message, sizeof message, "Invalid Time Format: %s", normalised);
      AlarmTime[0] = '\0';
      MessageBox(HWindow, message, kAppName, MB_ICONHAND);
    }
  }
  IniSave();
  ShowBell(*this);
}

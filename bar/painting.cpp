// Painting the bar and the clock text.
#include <cstring>
#include <ctime>

#include "model/launch_item.h"
#include "model/str.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

namespace {

constexpr int kLabelChars = 15;
constexpr int kBellSize = 6;
constexpr int kBellLeft = 2;
// The clock face's inside, between its two-pixel bevels, and the part of it right of the bell.
// The text is centred and clipped there, so it never covers the bell or reaches the next
// section. Each span keeps the centre of the whole section (or of the part right of x = 6 with
// the bell), so the text stands where it would without the bevels.
constexpr int kClockFaceLeft = 2;
constexpr int kClockFaceRight = kClockWidth - 2;
constexpr int kClockTextLeftOfBell = kBellLeft + kBellSize;
constexpr int kMarkerSize = 8;
constexpr int kMarkerInset = 5;
constexpr int kRocketWidth = 8;
constexpr int kRocketHeight = 12;
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER;
// The launch button's bevel: one light column and row at the top left, a shadow and a black
// line at the bottom right. A label is drawn, and clipped, inside it.
constexpr int kBevelTopLeft = 1;
constexpr int kBevelBottomRight = 2;

// Copies the top-left w x h pixels of a bitmap to (x, y) of the bar through the memory context.
void Blit(HDC dc, HDC memDC, HBITMAP bitmap, int x, int y, int w, int h) {
  SelectObject(memDC, bitmap);
  BitBlt(dc, x, y, w, h, memDC, 0, 0, SRCCOPY);
}

int16_t Coord(int value) {
  return static_cast<int16_t>(value);
}

// The header item and exactly one program that is not a group.
bool IsSingleProgramList(LList& list) {
  if (list.NumItems() != 2) return false;
  void* program = list.Nth(1);
  return program && !IsGroupItem(program);
}

void DrawLaunchButton(PellagoBar& bar, HDC dc, HDC memDC, LList& list, int x) {
  Blit(dc, memDC, bar.hButton, x, 0, kLaunchWidth, bar.BmpHeight);
  int left = x + kBevelTopLeft;
  if (IsSingleProgramList(list)) {
    Blit(dc, memDC, bar.hLaunch, x + 1, bar.BmpHeight / 2 - 6, kRocketWidth, kRocketHeight);
    left = x + kRocketWidth + 1;
  }
  char label[kLabelChars + 1] = "";
  if (void* header = list.Nth(0)) copytext(label, ItemPath(header));
  RECT rect{Coord(left), kBevelTopLeft, Coord(x + kLaunchWidth - kBevelBottomRight),
            Coord(bar.BmpHeight - kBevelBottomRight)};
  DrawText(dc, label, static_cast<int>(std::strlen(label)), &rect, kTextFormat);
}

}  // namespace

void PellagoBar::Display(HDC DC) {
  BarLayout layout = LayoutOf(*this);
  HDC memDC = CreateCompatibleDC(DC);
  GetFont(DC, FW_NORMAL);
  Blit(DC, memDC, hLogo, 0, 0, kLogoWidth, BmpHeight);
  if (layout.control) Blit(DC, memDC, hDisplay, kLogoWidth, 0, kControlPadWidth, BmpHeight);
  UpdateTime();
  if (layout.clock) DrawTime(DC, memDC, layout.ClockStart());
  if (layout.vscreens) DrawVScreen(DC, memDC, layout.VScreenStart());
  if (layout.viewer) Blit(DC, memDC, hViewer, layout.ViewerStart(), 0, kViewerWidth, BmpHeight);
  if (layout.printer) {
    Blit(DC, memDC, hPrinter, layout.PrinterStart(), 0, kPrinterWidth, BmpHeight);
  }
  if (layout.launch) {
    for (int i = 0; i < numlists && i < kMaxLaunchLists; ++i) {
      if (LaunchList[i]) {
        DrawLaunchButton(*this, DC, memDC, *LaunchList[i], layout.LaunchStart() + kLaunchWidth * i);
      }
    }
  }
  Blit(DC, memDC, IsMinimized ? hMaximize : hMinimize, layout.MinMaxStart(), 0, kMinMaxWidth,
       BmpHeight);
  ReleaseFont(DC);
  DeleteDC(memDC);
}

void PellagoBar::DrawTime(HDC DC, HDC memDC, int offs) {
  Blit(DC, memDC, hTimeDisp, offs, 0, kClockWidth, BmpHeight);
  bool alarmSet = AlarmTime[0] != '\0';
  if (alarmSet) {
    Blit(DC, memDC, hAlarmBmp, offs + kBellLeft, BmpHeight / 2 - 3, kBellSize, kBellSize);
  }
  // The clock's bold font nests inside the labels' font when the whole bar is painted.
  HFONT enclosingFont = hFont;
  HFONT enclosingOldFont = hOldFont;
  GetFont(DC, FW_BOLD);
  RECT rect{Coord(offs + (alarmSet ? kClockTextLeftOfBell : kClockFaceLeft)), 1,
            Coord(offs + kClockFaceRight), Coord(BmpHeight - 2)};
  DrawText(DC, Time, static_cast<int>(std::strlen(Time)), &rect, kTextFormat);
  ReleaseFont(DC);
  hFont = enclosingFont;
  hOldFont = enclosingOldFont;
}

void PellagoBar::DrawVScreen(HDC DC, HDC memDC, int offs) {
  for (int screen = 1; screen <= NumVScreens && screen < kTaskLists; ++screen) {
    int x = offs + kVScreenWidth * (screen - 1);
    bool current = screen == VScreen;
    Blit(DC, memDC, hVScreen[current ? 0 : 1], x, 0, kVScreenWidth, BmpHeight);
    if (!current && TaskList[screen].NumItems() > 0) {
      Blit(DC, memDC, hVScreenWin, x + kMarkerInset, BmpHeight / 2 - 4, kMarkerSize, kMarkerSize);
    }
  }
}

void PellagoBar::GetFont(HDC DC, int weight) {
  hFont = CreateFont(-FontSize, 0, 0, 0, weight, 0, 0, 0, 0, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_SWISS, TextFont);
  if (hFont) hOldFont = static_cast<HFONT>(SelectObject(DC, hFont));
  SetBkMode(DC, TRANSPARENT);
}

void PellagoBar::ReleaseFont(HDC DC) {
  if (!hFont) return;
  SelectObject(DC, hOldFont);
  DeleteObject(hFont);
  hFont = 0;  // a handle once deleted may name a new object later
}

char* PellagoBar::UpdateTime() {
  time_t now = CalendarTime();
  if (now == timeFormatted_ && Time[0]) return Time;
  struct tm local {};
  if (!localtime_r(&now, &local)) return Time;
  timeFormatted_ = now;
  if (std::strftime(Time, sizeof Time, "%I:%M:%S", &local) == 0) Time[0] = '\0';
  if (Time[0] == '0' && Time[1] == '0') {
    Time[0] = '1';
    Time[1] = '2';
  }
  if (Time[0] == '0') Time[0] = ' ';
  return Time;
}

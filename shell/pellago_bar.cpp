// The bar's construction, setup, painting entry and destruction, in the order the program
// starts and stops.
#include <cstdio>
#include <cstring>

#include "model/path.h"
#include "model/str.h"
#include "platform/own_desktops.h"
#include "shell/bar_layout.h"
#include "shell/pellago.h"

PellagoBar::PellagoBar(TWindowsObject* AParent, const char* ATitle, HINSTANCE hInstance,
                       HINSTANCE hPrevInstance)
    : TWindow(AParent, ATitle, hInstance) {
  hInst = hInstance;
  hPrev = hPrevInstance;
  std::memset(&PreferencesBuffer, 0, sizeof PreferencesBuffer);

  // Every slot gets an empty list before IniLoad runs, because the loader appends through
  // LaunchList[current] without testing the pointer.
  for (LList*& list : LaunchList) list = new LList;

  Attr.X = 20;
  Attr.Y = 1;

  char moduleFile[256] = "";
  GetModuleFileName(GetModuleHandle(kAppName), moduleFile, 255);
  // IniLoad builds the settings file's name from strCurDir, so the program's directory has to be
  // known before the load.
  getfiledir(moduleFile, strCurDir);
  GetWindowsDirectory(strWinDir, 255);

  // Virtual calls made while the constructor runs reach PellagoBar's own versions, not an override
  // in a derived class.
  IniLoad();
  // The loader stores whatever number the file holds, so the range is enforced here: a count of 1
  // or 12 becomes 3, while 2 to 9 stay.
  if (NumVScreens < 2 || NumVScreens > 9) NumVScreens = 3;
  SetDim();
  for (HMENU& menu : LaunchMenu) menu = 0;
  LoadExt();
  // Has to follow IniLoad, which fills both the sound's name and IsNoisy, the switch that
  // PlaySound tests.
  PlaySound(StartUpSound);

  Attr.Style = WS_POPUP;
  if (IsAlwaysOnTop) Attr.ExStyle |= WS_EX_TOPMOST;

  MainMenu = CreateMenu();
  CreateStopMenu();
  CreateControlMenu();
  CreateGoMenu();
  CreateLaunchMenus();
  Time[0] = '\0';
  OldTime[0] = '\0';

  RespondTo(WM_LBUTTONDOWN, &PellagoBar::WMLButtonDown);
  RespondTo(WM_RBUTTONDOWN, &PellagoBar::WMRButtonDown);
  RespondTo(WM_LBUTTONUP, &PellagoBar::WMLButtonUp);
  RespondTo(WM_MOUSEMOVE, &PellagoBar::WMMouseMove);
  RespondTo(WM_COMMAND, &PellagoBar::WMCommand);
  RespondTo(WM_TIMER, &PellagoBar::WMTimer);
  RespondTo(WM_DROPFILES, &PellagoBar::WMDropFiles);
  RespondTo(platform::WM_DESKTOPCHANGE, &PellagoBar::WMDesktopChange);
  RespondTo(WM_ENDSESSION, &PellagoBar::WMEndSession);
}

namespace {

bool endedUnsaved = false;

}  // namespace

bool EndedWithUnsavedChanges() {
  return endedUnsaved;
}

PellagoBar::~PellagoBar() {
  // Set before the save, so that IniSave opens no message box on failure and leaves the telling to
  // the lines below.
  ending_ = true;
  if (IsChanged) IniSave();
  // IniSave clears IsChanged only after the whole file was written. If it is still set, the save
  // failed and saveError_ holds the reason.
  if (IsChanged) {
    std::fprintf(stderr, "pellago: settings could not be saved: %s; the changes are lost\n",
                 saveError_.c_str());
    // Kept outside the object, so that EndedWithUnsavedChanges can still tell it once the bar is
    // gone.
    endedUnsaved = true;
  }
  for (HBITMAP bitmap : {hLogo, hDisplay, hTimeDisp, hAlarmBmp, hVScreen[0], hVScreen[1],
                         hVScreenWin, hLaunch, hButton, hMinimize, hMaximize, hViewer, hPrinter}) {
    DeleteObject(bitmap);
  }
  DeleteMenus();
  DeleteLists();
  // The window lists free only their nodes when destroyed; their entries are the bar's.
  for (LList& list : TaskList) list.DeleteAll();
  KillTimer(HWindow, kTimerId);
}

BOOL PellagoBar::CanClose() {
  return TRUE;
}

void PellagoBar::GetWindowClass(WNDCLASS& wc) {
  // The base class fills the whole structure first; the icon and background set afterwards replace
  // its choices.
  TWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(hInst, "ICON_1");
  wc.hbrBackground = SystemColorBrush(COLOR_BTNFACE);
}

void PellagoBar::SetupWindow() {
  // Tested before the base set-up, so a second copy starts no timer, loads no bitmaps and does not
  // call FollowDesktops; the posted quit message ends its message loop.
  if (hPrev) {
    if (IsNoisy) MessageBeep(MB_ICONHAND);
    MessageBox(0, "Can't Launch more than one copy", kAppName, MB_ICONHAND);
    PostQuitMessage(0);
    return;
  }
  TWindow::SetupWindow();
  DragAcceptFiles(HWindow, TRUE);
  SetSecondTimer(HWindow, kTimerId);
  FollowDesktops();
  hLogo = LoadBitmap(hInst, "PELLAGO");
  hDisplay = LoadBitmap(hInst, "CONTROL_PAD");
  hTimeDisp = LoadBitmap(hInst, "CLOCK_FACE");
  hAlarmBmp = LoadBitmap(hInst, "ALARM_BELL");
  hVScreen[0] = LoadBitmap(hInst, "VSCREEN_0");
  hVScreen[1] = LoadBitmap(hInst, "VSCREEN_1");
  hVScreenWin = LoadBitmap(hInst, "VSCREEN_ITEMS");
  hButton = LoadBitmap(hInst, "LAUNCH_ITEM");
  hLaunch = LoadBitmap(hInst, "LAUNCH_ICON");
  hMinimize = LoadBitmap(hInst, "MINIMIZE");
  hMaximize = LoadBitmap(hInst, "MAXIMIZE");
  hViewer = LoadBitmap(hInst, "VIEWER");
  hPrinter = LoadBitmap(hInst, "PRINTER");
}

void PellagoBar::Paint(HDC PaintDC, PAINTSTRUCT&) {
  Display(PaintDC);
}

void PellagoBar::PlaySound(const char* Sound) {
  // SND_ASYNC returns while the sound is still playing, so the bar does not stand still for its
  // length.
  if (IsNoisy) sndPlaySound(Sound, SND_ASYNC);
}

// The bar: the program's only top-level window and the holder of all of its state. Every
// operation is virtual and every call between them goes through the bar.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "model/llist.h"
#include "model/transfer_buf.h"
#include "platform/owl/owl.h"
#include "platform/win16.h"

constexpr int kMaxLaunchLists = 20;
constexpr int kTaskLists = 10;
// The clock's timer, ticking on each turn of the second.
constexpr UINT kTimerId = 1025;
constexpr const char* kAppName = "Pellago";

class PellagoBar : public TWindow {
 public:
  PellagoBar(TWindowsObject* AParent, const char* ATitle, HINSTANCE hInstance,
             HINSTANCE hPrevInstance);
  ~PellagoBar() override;

  BOOL CanClose() override;
  void GetWindowClass(WNDCLASS& wc) override;
  void SetupWindow() override;
  void Paint(HDC PaintDC, PAINTSTRUCT& PaintInfo) override;

  // Launch list model.
  virtual int GetListItem(int num, int item, char* strName, char* strPath, char* strWDir);
  virtual int SetListItem(int num, int item, const char* strName, const char* strPath,
                          const char* strWDir);
  virtual int DelListItem(int num, int item);
  virtual int DeleteList(int num);
  virtual int ChangeList(int num);
  virtual int MoveListItemUp(int num, int item);
  virtual int MoveListItemDown(int num, int item);
  virtual int MoveListUp(int num);
  virtual int MoveListDown(int num);
  // Settings file.
  virtual void IniSave();
  virtual void IniLoad();
  virtual void LoadGroup(int num, char* str);
  virtual void RemoveCR(char* str);
  // Layout, preferences, extensions.
  virtual void SetDim();
  virtual void GetPref(TransferBuf& Buf);
  virtual void SetPref(TransferBuf& Buf);
  virtual void LoadExt();
  // Painting and the clock.
  virtual void Display(HDC DC);
  virtual char* UpdateTime();
  virtual void PlaySound(const char* Sound);
  virtual void DrawTime(HDC DC, HDC memDC, int offs);
  virtual void DrawVScreen(HDC DC, HDC memDC, int offs);
  virtual void GetFont(HDC DC, int weight);
  virtual void ReleaseFont(HDC DC);
  virtual void ClipCursorWin();
  // Virtual screens.
  virtual void ConsolidateVScreens();
  virtual void ShowAllWindows();
  virtual void SetLastActiveWindow();
  // Where the desktop keeps desktops of its own: asks for one per screen (fewer again, down to
  // the count the manager had, when the number is lowered) and follows them; the windows the
  // bar hid go onto them. Called at set-up, when the number of screens changes and when a
  // manager with desktops comes.
  virtual void FollowDesktops();
  // Menus.
  virtual void CreateStopMenu();
  virtual void CreateGoMenu();
  virtual void CreateControlMenu();
  virtual void CreateLaunchMenus();
  // Drops.
  virtual void AddToLaunchList(char* str, int x);
  // A dropped desktop entry file (name.desktop) files the program it starts, as
  // AddToLaunchList files a dropped program.
  void AddDesktopEntry(char* str, int x);
  virtual void ViewFile(char* str);
  virtual void PrintFile(char* str);
  // Commands.
  virtual void Stop();
  virtual void Exit();
  virtual void Go();
  virtual void Control();
  virtual void MaxMinimize();
  virtual void Move(TMessage& Msg);
  virtual void Preferences();
  virtual void LaunchLists();
  virtual void SetAlarm();
  virtual void Help();
  virtual void About();
  virtual void LaunchButton(int num);
  virtual void Launch(int num, int item);
  virtual void LaunchNamed();
  virtual void WinLaunch(char* str, const char* wdir);
  virtual void GetTaskList(int num);
  virtual void SwitchTask(int item);
  virtual void SwitchScreen(TMessage& Msg, int offs);
  virtual void SwitchToScreen(int screen);
  virtual void DeleteMenus();
  virtual void DeleteLists();

  // Message handlers.
  void WMLButtonDown(TMessage& Msg);
  void WMRButtonDown(TMessage& Msg);
  void WMLButtonUp(TMessage& Msg);
  void WMMouseMove(TMessage& Msg);
  void WMCommand(TMessage& Msg);
  void WMTimer(TMessage& Msg);
  void WMDropFiles(TMessage& Msg);
  void WMDesktopChange(TMessage& Msg);
  // The session ends (a logout, or a signal to end): ends as Exit does, without asking.
  void WMEndSession(TMessage& Msg);

  // Fields, in declaration order.
  TransferBuf PreferencesBuffer;
  HBITMAP hDisplay = 0;
  HBITMAP hTimeDisp = 0;
  HBITMAP hButton = 0;
  HBITMAP hLaunch = 0;
  HBITMAP hAlarmBmp = 0;
  HBITMAP hVScreen[2] = {0, 0};
  HBITMAP hVScreenWin = 0;
  HBITMAP hLogo = 0;
  HBITMAP hMinimize = 0;
  HBITMAP hMaximize = 0;
  HBITMAP hViewer = 0;
  HBITMAP hPrinter = 0;
  HMENU LaunchMenu[kMaxLaunchLists] = {};
  HMENU ControlMenu = 0;
  HMENU StopMenu = 0;
  HMENU GoMenu = 0;
  HMENU MainMenu = 0;
  HFONT hFont = 0;
  HFONT hOldFont = 0;
  HINSTANCE hInst = 0;
  HINSTANCE hPrev = 0;
  LList TaskList[kTaskLists];
  LList* LaunchList[kMaxLaunchLists] = {};
  int16_t numlists = 0;
  int16_t BmpHeight = 18;
  int16_t VScreen = 1;
  int16_t IsMoving = 0;
  int16_t IsChanged = 0;
  int16_t IsButtonDown = 0;
  char ExecString[256] = "";
  char strLaunchNamed[256] = "";
  char strWinDir[256] = "";
  char strCurDir[256] = "";
  char Time[16] = "";
  char OldTime[16] = "";
  int16_t offsX = 0;
  int16_t offsY = 0;
  int16_t IsAlwaysOnTop = 1;
  int16_t IsMinimized = 0;
  int16_t IsNoisy = 0;
  // The screens are the desktop's own desktops (FollowDesktops); set and cleared as window
  // managers with desktops come and go.
  int16_t IsOnDesktops = 0;
  int16_t NumVScreens = 3;
  int16_t FontSize = 12;
  int16_t ControlHideMin = 0;
  int16_t TimeHideMin = 0;
  int16_t VScreenHideMin = 0;
  int16_t LaunchHideMin = 1;
  int16_t ViewHideMin = 1;
  int16_t PrintHideMin = 1;
  char AlarmTime[16] = "";
  char TextFont[81] = "Helv";
  char StartUpSound[256] = "";
  char AlarmSound[256] = "";
  char ViewerPgm[256] = "write.exe";

  // Not kept in the settings file: set when the user cancels the name of a new list for a
  // dropped file, which ends the drop (the files filed before it stay).
  bool dropCancelled = false;

 private:
  // The second Time was last formatted for: within one second the text cannot change.
  time_t timeFormatted_ = -1;
  // Why the last save failed (empty after a good one), and whether the user was told.
  std::string saveError_;
  bool saveFailureShown_ = false;
  // The settings file was too large to read when last loaded: it is kept as it is, never
  // written over.
  bool settingsTooLarge_ = false;
  // Set once the bar is on its way out: a failed save is then told on standard error.
  bool ending_ = false;
};

// True when the bar ended with changes it could not save.
bool EndedWithUnsavedChanges();

// The application object.
class Pellago : public TApplication {
 public:
  Pellago(const char* AName, HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine,
          int nCmdShow);
  void InitMainWindow() override;
};

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine, int nCmdShow);

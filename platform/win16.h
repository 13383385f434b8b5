// The desktop calls the bar's logic makes, by their 16-bit desktop names. Each forwards to the
// installed desktop backend or to the host services shared by both backends.
#pragma once

#include <ctime>

#include "platform/types.h"

// ---- Messages and the loop -------------------------------------------------------------------
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
LRESULT DispatchMessage(const MSG* msg);
BOOL TranslateMessage(const MSG* msg);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, void* timerProc);
// A timer of this desktop's own: WM_TIMER with the id just after every turn of the wall clock's
// second, so that a clock with seconds changes as the second does and sleeps in between.
// KillTimer stops it.
UINT SetSecondTimer(HWND hwnd, UINT id);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Windows -------------------------------------------------------------------------------
struct WNDCLASS {
  UINT style;
  void* lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE hInstance, const char* className, WNDCLASS* wc);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int w, int h, HWND parent, HMENU menu, HINSTANCE hInstance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
HWND GetTopWindow(HWND parent);
HWND GetNextWindow(HWND hwnd, UINT direction);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
void SetWindowText(HWND hwnd, const char* text);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetFocus(HWND hwnd);
// The control of a dialog with that id; 0 when there is none.
HWND GetDlgItem(HWND dialog, int id);
// Ends a modal dialog's run with that result once the handler that asked returns.
BOOL EndDialog(HWND dialog, int result);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ClipCursor(const RECT* rect);
HCURSOR LoadCursor(HINSTANCE hInstance, const char* name);
HICON LoadIcon(HINSTANCE hInstance, const char* name);
constexpr HBRUSH SystemColorBrush(int colorIndex) {
  return static_cast<HBRUSH>(colorIndex + 1);
}

// ---- Menus ---------------------------------------------------------------------------------
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL DestroyMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);
BOOL IsMenu(HMENU menu);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

// ---- Message boxes and sound ---------------------------------------------------------------
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
void MessageBeep(UINT type);
BOOL sndPlaySound(const char* soundName, UINT flags);

// ---- Painting ------------------------------------------------------------------------------
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int srcX, int srcY, DWORD rop);
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);
int SetBkMode(HDC hdc, int mode);
COLORREF SetBkColor(HDC hdc, COLORREF color);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HBRUSH CreateSolidBrush(COLORREF color);
HBITMAP LoadBitmap(HINSTANCE hInstance, const char* name);

// ---- Module, directories, memory, leaving the session --------------------------------------
HINSTANCE GetModuleHandle(const char* moduleName);
int GetModuleFileName(HINSTANCE module, char* buffer, int size);
UINT GetWindowsDirectory(char* buffer, UINT size);
// Free memory in bytes, counted in 64 bits: the host's memory is not bounded by 4 GB.
unsigned long long GetFreeSpace(UINT flags);
UINT GetFreeSystemResources(UINT flags);
// returnCode: 0 ends the session, EW_RESTARTWINDOWS restarts it, EW_REBOOTSYSTEM reboots;
// reserved is 0. Returns only when the host refused.
BOOL ExitWindows(DWORD returnCode, UINT reserved);
// Seconds since the epoch, from the desktop's clock (settable on the simulated desktop).
time_t CalendarTime();

// ---- Programs, documents and dropped files -------------------------------------------------
// Above 32 when started; a failure answers why: 2 nothing of the program's name exists, 5 the
// host refused to run it, 11 what the name finds is no program (not executable, a folder), any
// other value a reason not told.
UINT WinExec(const char* cmdLine, UINT cmdShow);
HINSTANCE FindExecutable(const char* file, const char* directory, char* result);
// "print" hands the file to the host's print system and returns once the job is handed over;
// a job the print system refuses later is told in a box of the desktop's own when it ends.
// SE_ERR_NOASSOC for "print" means that no print system is installed.
HINSTANCE ShellExecute(HWND hwnd, const char* operation, const char* file, const char* params,
                       const char* directory, int showCmd);
constexpr HINSTANCE SE_ERR_NOASSOC = 31;
void DragAcceptFiles(HWND hwnd, BOOL accept);
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

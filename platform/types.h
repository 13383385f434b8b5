// The 16-bit desktop's basic types and constants, as the bar's logic uses them.
#pragma once

#include <cstdint>

using BOOL = int16_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using UINT = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;
using ATOM = uint16_t;

// Every handle is a 16-bit value from one of the platform's handle tables; 0 is "none".
using HANDLE = uint16_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HDC = HANDLE;
using HBITMAP = HANDLE;
using HFONT = HANDLE;
using HBRUSH = HANDLE;
using HGDIOBJ = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HINSTANCE = HANDLE;
using HDROP = HANDLE;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Both coordinates are 16-bit, so a wider value has to lie within -32768..32767 to survive being
// stored here.
struct POINT {
  int16_t x;
  int16_t y;
};

// Holds edges, not a size: the width is right - left and the height is bottom - top, so left 10
// and right 30 make a width of 20.
struct RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

// Masks the bit pattern, not the signed value: LOWORD(-2) is 0xFFFE.
constexpr WORD LOWORD(LONG l) {
  return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF);
}
// The cast to DWORD comes before the shift so that zeros come in from the left whatever the sign.
// A negative coordinate comes out as its bit pattern, and has to be cast to int16_t to be negative
// again.
constexpr WORD HIWORD(LONG l) {
  return static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF);
}
// Packs two words so that LOWORD and HIWORD give them back: lo 0xFFFF (an x of -1) and hi 2 make
// 0x0002FFFF. hi is widened before the shift, since a 16-bit value would be promoted to signed int
// and a set top bit would land in the sign.
constexpr LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// Red sits in the lowest byte, not the highest: RGB(1, 2, 3) is 0x00030201. Pixel formats that
// keep blue lowest need the channels swapped.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
constexpr BYTE GetRValue(COLORREF c) {
  return c & 0xFF;
}
constexpr BYTE GetGValue(COLORREF c) {
  return (c >> 8) & 0xFF;
}
constexpr BYTE GetBValue(COLORREF c) {
  return (c >> 16) & 0xFF;
}

// Window messages.
constexpr UINT WM_NULL = 0x0000;
// CreateWindowEx sends it once the backend has made the window, but before its caller has the
// handle.
constexpr UINT WM_CREATE = 0x0001;
// DestroyWindow sends it while the handle is still in the window table, so a handler can still use
// the window.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
// BarSurface delivers it with the canvas clipped to the invalid area, so drawing outside that area
// has no effect.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
// Mouse messages carry the MK_ flags in the word parameter and the position in the long one, x in
// the low word and y in the high word.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_USER = 0x0400;

// The key-state flags of a mouse message's word parameter.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_BORDER = 0x00800000;
// Includes the WS_BORDER bit, so a caption is present only if the masked value equals the whole
// constant; a nonzero result may be just a border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
// Belongs to the extended style word, which is kept apart from the WS_ styles above; the two sets
// of bits must not be mixed.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

// Class styles, system colours, stock cursors.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr int COLOR_WINDOW = 5;
// A class background brush names a system colour as index plus one, so the button face is brush 16
// there.
constexpr int COLOR_BTNFACE = 15;
constexpr const char* IDC_ARROW = "IDC_ARROW";

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// Shares its value with SW_SHOWNORMAL, so one switch cannot have a case for both.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
// Handles no window table gives out: the window joins or leaves the topmost windows.
constexpr HWND HWND_TOPMOST = 0xFFFF;
constexpr HWND HWND_NOTOPMOST = 0xFFFE;
// The SWP_ flags are negative: a set bit tells the call to leave that part as it is.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// GetNextWindow.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;

// Message boxes and beeps.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
// Equals MB_ICONHAND | MB_ICONQUESTION, so an icon has to be compared after masking, not tested
// bit by bit.
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Splits the button choice from the icon: MB_YESNO | MB_ICONQUESTION is 0x24, which gives 4 under
// this mask and 0x20 under MB_ICONMASK.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Menus.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
// Zero, so it cannot be tested as a bit: an item is enabled when neither MF_GRAYED nor MF_DISABLED
// is set.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;

// GDI.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// ExitWindows.
constexpr DWORD EW_RESTARTWINDOWS = 0x42;
constexpr DWORD EW_REBOOTSYSTEM = 0x43;

// GetFreeSystemResources.
constexpr UINT GFSR_SYSTEMRESOURCES = 0;
constexpr UINT GFSR_GDIRESOURCES = 1;
constexpr UINT GFSR_USERRESOURCES = 2;

// sndPlaySound.
constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;

// Control notifications, dialog colour kinds.
constexpr WORD BN_CLICKED = 0;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD EN_CHANGE = 0x0300;
constexpr int CTLCOLOR_MSGBOX = 0;
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_LISTBOX = 2;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_DLG = 4;
constexpr int CTLCOLOR_SCROLLBAR = 5;
constexpr int CTLCOLOR_STATIC = 6;

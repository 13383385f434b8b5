// Device contexts, bitmaps, fonts and brushes. Bitmaps copied into a window reach the backend's
// drawing; memory contexts only hold the bitmap selected into them.
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/desktop_state.h"
#include "platform/module_resources.h"

using platform::backend;
using platform::Bitmap;
using platform::DeviceContext;
using platform::state;

namespace {

// The pointer leads into the table of contexts, so writes through it last, and it must not be used
// once that entry is removed.
DeviceContext* FindDC(HDC hdc) {
  return state().deviceContexts.Find(hdc);
}

HDC NewWindowDC(HWND hwnd, bool paint) {
  DeviceContext dc;
  dc.window = hwnd;
  dc.paint = paint;
  HDC hdc = state().deviceContexts.Add(dc);
  // Drawing begins only when a handle was obtained, because EndWindowDC needs that handle to make
  // the matching EndDrawing call.
  if (hdc) backend().BeginDrawing(hwnd);
  return hdc;
}

void EndWindowDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return;
  // The window is copied out first, since Remove destroys the context that dc points to.
  HWND hwnd = dc->window;
  state().deviceContexts.Remove(hdc);
  if (hwnd) backend().EndDrawing(hwnd);
}

}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!IsWindow(hwnd)) return 0;
  HDC hdc = NewWindowDC(hwnd, true);
  RECT whole{0, 0, 0, 0};
  if (GetWindowRect(hwnd, &whole)) {
    // The window's rectangle is moved to the origin, so left 100 and right 300 become 0 and 200.
    whole = RECT{0, 0, static_cast<int16_t>(whole.right - whole.left),
                 static_cast<int16_t>(whole.bottom - whole.top)};
  }
  if (const platform::WindowSlot* slot = state().windows.Find(hwnd)) {
    backend().FillRect(hwnd, whole, slot->background);
  }
  if (ps) *ps = PAINTSTRUCT{hdc, TRUE, whole};
  return hdc;
}

// The context is found through ps alone, so the caller must pass the structure BeginPaint filled.
void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps) EndWindowDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
  return IsWindow(hwnd) ? NewWindowDC(hwnd, false) : 0;
}

// Contexts from BeginPaint are refused here and left for EndPaint, and memory contexts for
// DeleteDC.
int ReleaseDC(HWND, HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->paint || !dc->window) return 0;
  EndWindowDC(hdc);
  return 1;
}

// Having no window is what marks a memory context: DeleteDC accepts it, while BitBlt and DrawText
// refuse to draw on it.
HDC CreateCompatibleDC(HDC) {
  return state().deviceContexts.Add(DeviceContext{});
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->window) return FALSE;
  state().deviceContexts.Remove(hdc);
  return TRUE;
}

// Bitmaps and fonts have separate slots, so selecting one leaves the other in place. The handle
// returned is the one displaced from the same slot, which lets a caller put it back. An object of
// another kind changes nothing and gives 0.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = FindDC(hdc);
  platform::GdiObject* found = state().gdiObjects.Find(object);
  if (!dc || !found) return 0;
  HGDIOBJ old = 0;
  if (std::holds_alternative<Bitmap>(*found)) {
    old = dc->bitmap;
    dc->bitmap = object;
  } else if (std::holds_alternative<platform::Font>(*found)) {
    old = dc->font;
    dc->font = object;
  }
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  // This comes before the removal, as the handle no longer tells a bitmap from other objects
  // afterwards.
  if (platform::FindGdi<Bitmap>(object)) backend().ForgetBitmap(object);
  return state().gdiObjects.Remove(object) ? TRUE : FALSE;
}

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int srcX, int srcY, DWORD) {
  DeviceContext* to = FindDC(dest);
  DeviceContext* from = FindDC(src);
  if (!to || !from || !to->window) return FALSE;
  // The handle is looked up again at each copy, so a context with no bitmap to be found gives
  // FALSE.
  const Bitmap* bitmap = platform::FindGdi<Bitmap>(from->bitmap);
  if (!bitmap) return FALSE;
  backend().Blit(to->window, x, y, w, h, from->bitmap, *bitmap, srcX, srcY);
  return TRUE;
}

int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !dc->window || !text || !rect) return 0;
  // A negative count means terminated text. Otherwise count is an upper limit: "abc" with a count
  // of 10 gives three characters.
  std::string shown = count < 0 ? std::string(text) : std::string(text, strnlen(text, count));
  const platform::Font* font = platform::FindGdi<platform::Font>(dc->font);
  backend().DrawText(dc->window, shown, *rect, format, font, dc->textColor,
                     dc->bkMode == TRANSPARENT);
  return rect->bottom - rect->top;
}

// The mode stays with the context and is read at each DrawText call; the old one is returned for
// restoring.
int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  COLORREF old = dc->bkColor;
  dc->bkColor = color;
  return old;
}

// Only height, weight, pitch and family, and face are kept; a null face is stored as an empty
// name.
HFONT CreateFont(int height, int, int, int, int weight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE,
                 BYTE pitchAndFamily, const char* face) {
  return platform::AddGdi(platform::Font{height, weight, pitchAndFamily, face ? face : ""});
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return platform::AddGdi(platform::Brush{color});
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
  const Bitmap* picture = name ? platform::FindModuleBitmap(name) : nullptr;
  return picture ? platform::AddGdi(*picture) : 0;
}

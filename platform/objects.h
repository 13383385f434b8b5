// The desktop's objects behind the handles: bitmaps, fonts, brushes, device contexts, menus and
// window slots. Both backends read them; only the platform's calls create and destroy them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/drop_refusals.h"
#include "platform/types.h"

namespace platform {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top
};

struct Font {
  int height = 0;  // negative: character height in pixels
  int weight = FW_NORMAL;
  BYTE pitchAndFamily = 0;
  std::string face;
};

struct Brush {
  COLORREF color = 0;
};

struct DeviceContext {
  HWND window = 0;     // 0 for a memory context
  bool paint = false;  // made by BeginPaint
  HBITMAP bitmap = 0;  // selected into a memory context
  HFONT font = 0;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
};

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU popup = 0;  // for MF_POPUP items
  std::string text;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

// Files dropped in one drop, as DOS paths, with the drop point in client coordinates.
struct Drop {
  std::vector<std::string> files;
  std::vector<RefusedDropName> refused;
  POINT point{0, 0};
};

class MessageTarget;

// One row of the window table: the program's own windows have a target that receives their
// messages; other programs' windows carry the backend's host id.
struct WindowSlot {
  MessageTarget* target = nullptr;
  uint64_t hostId = 0;
  COLORREF background = 0;  // the class background, painted before each repaint
};

}  // namespace platform

#include "platform/x11/drawing/drawing.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "platform/common/host_text.h"
#include "platform/common/text_layout.h"
#include "platform/x11/drawing/fonts.h"

namespace platform::x11 {

namespace {

// Texts are drawn through one Xft drawing kept from draw to draw (FLTK's own text drawing makes
// the server's picture of the window anew for each text), moved to another window only when
// one is drawn on: a clock redrawn each second sends its glyphs, and a new clip only when the
// clip changed.
XftDraw* TextDrawOn(Window window) {
  static XftDraw* draw = nullptr;
  static Window on = 0;
  if (!window) return nullptr;
  if (!draw) {
    draw = XftDrawCreate(fl_display, window, fl_visual->visual, fl_colormap);
  } else if (on != window) {
    XftDrawChange(draw, window);
  }
  on = window;
  return draw;
}

// Clips the drawing to the rectangle within what FLTK clips to now (its Xlib region, read
// without changing FLTK's clip, which would send the GC's clip twice); false when nothing of it
// is left to draw on.
bool ClipTextTo(XftDraw* draw, const RECT& rect) {
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return false;
  XRectangle box{static_cast<short>(rect.left), static_cast<short>(rect.top),
                 static_cast<unsigned short>(w), static_cast<unsigned short>(h)};
  Region clip = XCreateRegion();
  XUnionRectWithRegion(&box, clip, clip);
  if (Region current = fl_clip_region()) XIntersectRegion(clip, current, clip);
  bool visible = !XEmptyRegion(clip);
  // Xft sends the clip only when it differs from the one set before.
  if (visible) XftDrawSetClip(draw, clip);
  XDestroyRegion(clip);
  return visible;
}

void UseColor(COLORREF color) {
  fl_color(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

void FillRectangle(const RECT& rect, COLORREF color) {
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  UseColor(color);
  fl_rectf(rect.left, rect.top, w, h);
}

void DrawTextIn(const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color) {
  FontChoice choice = ChooseFont(font);
  LineMetrics metrics;
  metrics.descent = std::max(0, choice.descent);
  metrics.ascent = std::max(0, choice.ascent);
  metrics.width = [&choice](const std::string& line) { return TextWidth(choice, line); };
  std::vector<PlacedLine> lines = LayoutText(ToUtf8(text), rect, format, metrics);
  XftDraw* draw = TextDrawOn(fl_window);
  if (!draw || !choice.face || !ClipTextTo(draw, rect)) return;
  XftColor ink{};
  ink.pixel = fl_xpixel(GetRValue(color), GetGValue(color), GetBValue(color));
  ink.color.red = static_cast<unsigned short>(GetRValue(color) * 0x101);
  ink.color.green = static_cast<unsigned short>(GetGValue(color) * 0x101);
  ink.color.blue = static_cast<unsigned short>(GetBValue(color) * 0x101);
  ink.color.alpha = 0xffff;
  for (const PlacedLine& line : lines) {
    XftDrawStringUtf8(draw, &ink, choice.face, line.x, line.baseline,
                      reinterpret_cast<const FcChar8*>(line.text.data()),
                      static_cast<int>(line.text.size()));
  }
}

}  // namespace platform::x11

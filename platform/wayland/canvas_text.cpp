// Text on the canvas in the glyphs Xft would draw (platform/pixels/font_face.h), by DrawText's
// rules (text_layout.h): the families and the size the X11 desktop asks Xft for
// (font_request.h), so that a text is as wide as there and is shortened alike.
#include <algorithm>

#include "platform/common/font_setup.h"
#include "platform/common/host_text.h"
#include "platform/common/scale.h"
#include "platform/common/text_layout.h"
#include "platform/font_request.h"
#include "platform/pixels/font_face.h"
#include "platform/wayland/canvas.h"

namespace platform::wayland {

namespace {

using pixels::FontFace;

// The face for the request: at the em asked, or at the em whose ascent and descent together
// fill the line, as measured at the line's height.
FontFace* FaceFor(const FontRequest& request) {
  FontFace* face = FontFace::Open(request.families, request.bold, request.pixels);
  if (!request.line || !face) return face;
  return FontFace::Open(request.families, request.bold,
                        EmFillingLine(request.pixels, face->height()));
}

}  // namespace

void Canvas::Text(const std::string& text, const RECT& rect, UINT format, const Font* font,
                  COLORREF color, int factor) {
  Font scaled = ScaledFont(font, factor);
  RECT box = ScaledRect(rect, factor);
  if (box.right <= box.left || box.bottom <= box.top) return;
  FontFace* face = FaceFor(RequestFont(&scaled));
  if (!face) return;
  LineMetrics metrics;
  metrics.ascent = face->ascent();
  metrics.descent = face->descent();
  metrics.width = [face](const std::string& line) { return face->Width(line); };
  std::vector<PlacedLine> lines = LayoutText(ToUtf8(text), box, format, metrics);
  ScreenRect boxed{box.left, box.top, box.right - box.left, box.bottom - box.top};
  std::optional<ScreenRect> clip = image_.clip();
  image_.ClipTo(clip ? Intersect(boxed, *clip) : boxed);
  pixels::Rgb rgb = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (const PlacedLine& line : lines) face->Draw(image_, line.text, line.x, line.baseline, rgb);
  image_.ClipTo(clip);
  Touched(boxed);
}

}  // namespace platform::wayland

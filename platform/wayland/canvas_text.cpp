// Text on the canvas with pango through fontconfig, by DrawText's rules (text_layout.h): the
// families and the size the X11 desktop asks Xft for (font_request.h).
#include "platform/wayland/canvas.h"
// GLib, under pango, defines TRUE and FALSE as macros: after the platform's own.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/common/host_text.h"
#include "platform/common/scale.h"
#include "platform/common/text_layout.h"
#include "platform/font_request.h"

namespace platform::wayland {

namespace {

PangoFontDescription* Describe(const FontRequest& request, int pixels) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, request.families.c_str());
  pango_font_description_set_weight(description,
                                    request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(description, pixels * double(PANGO_SCALE));
  return description;
}

// The ascent and descent of the font, in pixels.
std::pair<int, int> Extent(PangoContext* context, const PangoFontDescription* description) {
  PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
  int ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
  int descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return {std::max(0, ascent), std::max(0, descent)};
}

// The em in pixels for the request: as asked, or the font whose ascent and descent together
// fill the line.
int PixelSize(PangoContext* context, const FontRequest& request) {
  if (!request.line) return request.pixels;
  PangoFontDescription* description = Describe(request, request.pixels);
  auto [ascent, descent] = Extent(context, description);
  pango_font_description_free(description);
  int measured = ascent + descent;
  int line = request.pixels;
  if (measured <= 0) return line;
  return std::clamp(static_cast<int>(std::lround(double(line) * line / measured)), 1, line);
}

}  // namespace

void Canvas::Text(const std::string& text, const RECT& rect, UINT format, const Font* font,
                  COLORREF color, int factor) {
  Font scaled = ScaledFont(font, factor);
  RECT box = ScaledRect(rect, factor);
  if (box.right <= box.left || box.bottom <= box.top) return;
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoContext* context = pango_layout_get_context(layout);
  FontRequest request = RequestFont(&scaled);
  PangoFontDescription* description = Describe(request, PixelSize(context, request));
  pango_layout_set_font_description(layout, description);
  auto [ascent, descent] = Extent(context, description);
  pango_font_description_free(description);

  LineMetrics metrics;
  metrics.ascent = ascent;
  metrics.descent = descent;
  metrics.width = [layout](const std::string& line) {
    pango_layout_set_text(layout, line.data(), static_cast<int>(line.size()));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return w;
  };
  std::vector<PlacedLine> lines = LayoutText(ToUtf8(text), box, format, metrics);
  cairo_save(cr_);
  cairo_rectangle(cr_, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip(cr_);
  cairo_set_source_rgb(cr_, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
  for (const PlacedLine& line : lines) {
    pango_layout_set_text(layout, line.text.data(), static_cast<int>(line.text.size()));
    int baseline = PANGO_PIXELS(pango_layout_get_baseline(layout));
    cairo_move_to(cr_, line.x, line.baseline - baseline);
    pango_cairo_show_layout(cr_, layout);
  }
  cairo_restore(cr_);
  g_object_unref(layout);
  Touched(ScreenRect{box.left, box.top, box.right - box.left, box.bottom - box.top});
}

}  // namespace platform::wayland

// Text on the canvas with pango through fontconfig, by DrawText's rules (text_layout.h): the
// face the logic names, or fontconfig's closest, at the pixel size the logic asks for.
#include "platform/wayland/canvas.h"
// GLib, under pango, defines TRUE and FALSE as macros: after the platform's own.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/common/host_text.h"
#include "platform/common/scale.h"
#include "platform/common/text_layout.h"

namespace platform::wayland {

namespace {

constexpr int kLargestPixels = 400;

// A face name from a hand-edited settings file is one face; pango reads a list from commas.
std::string PlainFace(const std::string& face) {
  std::string plain;
  for (char c : face) {
    if (static_cast<unsigned char>(c) < 0x20 || c == ',') continue;
    plain += c;
  }
  plain = plain.substr(0, 80);
  return plain.empty() ? "sans" : plain;
}

PangoFontDescription* Describe(const Font& font, int pixels) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, PlainFace(font.face).c_str());
  pango_font_description_set_weight(description,
                                    font.weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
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

// The pixel size for a logical font: a negative height is the character height, a positive
// one the height of the whole cell (the size whose ascent and descent fill it).
int PixelSize(PangoContext* context, const Font& font) {
  if (font.height < 0) return std::clamp(-font.height, 1, kLargestPixels);
  int cell = std::clamp(font.height, 1, kLargestPixels);
  PangoFontDescription* description = Describe(font, cell);
  auto [ascent, descent] = Extent(context, description);
  pango_font_description_free(description);
  int measured = ascent + descent;
  if (measured <= 0) return cell;
  return std::clamp(static_cast<int>(std::lround(double(cell) * cell / measured)), 1, cell);
}

}  // namespace

void Canvas::Text(const std::string& text, const RECT& rect, UINT format, const Font* font,
                  COLORREF color, int factor) {
  Font scaled = ScaledFont(font, factor);
  RECT box = ScaledRect(rect, factor);
  if (box.right <= box.left || box.bottom <= box.top) return;
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoContext* context = pango_layout_get_context(layout);
  PangoFontDescription* description = Describe(scaled, PixelSize(context, scaled));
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

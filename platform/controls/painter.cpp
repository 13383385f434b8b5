#include "platform/controls/painter.h"

#include <pango/pangocairo.h>

#include <memory>

namespace platform::controls {

namespace {

struct LayoutFree {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutFree>;

// Text is laid out for measuring on a context of its own, shared by every measure.
PangoContext* MeasuringContext() {
  static PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  return context;
}

void SetFont(PangoLayout* layout, int size) {
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
}

Layout MakeLayout(cairo_t* cr, const std::string& text, int size) {
  PangoLayout* layout = cr ? pango_cairo_create_layout(cr) : pango_layout_new(MeasuringContext());
  SetFont(layout, size);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return Layout(layout);
}

void SetColor(cairo_t* cr, Color color) {
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
}

void Underline(PangoLayout* layout, int offset) {
  PangoAttrList* attributes = pango_attr_list_new();
  PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  underline->start_index = static_cast<guint>(offset);
  const char* text = pango_layout_get_text(layout);
  underline->end_index = static_cast<guint>(g_utf8_next_char(text + offset) - text);
  pango_attr_list_insert(attributes, underline);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

}  // namespace

Color FromColorRef(COLORREF color) {
  return Color{GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0};
}

int TextWidth(const std::string& text, int size) {
  int w = 0, h = 0;
  pango_layout_get_pixel_size(MakeLayout(nullptr, text, size).get(), &w, &h);
  return w;
}

int LineHeight(int size) {
  int w = 0, h = 0;
  pango_layout_get_pixel_size(MakeLayout(nullptr, "Ag", size).get(), &w, &h);
  return h;
}

PixelRect WrappedExtent(const std::string& text, int size, int wrapWidth) {
  Layout layout = MakeLayout(nullptr, text, size);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), wrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout.get(), &w, &h);
  return PixelRect{0, 0, w, h};
}

int OffsetX(const std::string& text, int size, int offset) {
  PangoRectangle strong{}, weak{};
  pango_layout_get_cursor_pos(MakeLayout(nullptr, text, size).get(), offset, &strong, &weak);
  return PANGO_PIXELS(strong.x);
}

int OffsetAt(const std::string& text, int size, int x) {
  int index = 0, trailing = 0;
  Layout layout = MakeLayout(nullptr, text, size);
  pango_layout_xy_to_index(layout.get(), x * PANGO_SCALE, 0, &index, &trailing);
  const char* start = text.c_str();
  const char* at = start + index;
  for (; trailing > 0 && *at; --trailing) at = g_utf8_next_char(at);
  return static_cast<int>(at - start);
}

void Painter::Fill(const PixelRect& rect, Color color) {
  SetColor(cr_, color);
  cairo_rectangle(cr_, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr_);
}

void Painter::Outline(const PixelRect& rect, Color color, int width) {
  SetColor(cr_, color);
  cairo_set_line_width(cr_, width);
  double half = width / 2.0;
  cairo_rectangle(cr_, rect.x + half, rect.y + half, rect.w - width, rect.h - width);
  cairo_stroke(cr_);
}

void Painter::Edge(const PixelRect& rect, bool sunken) {
  Color topLeft = sunken ? colors::kShadow : colors::kLight;
  Color bottomRight = sunken ? colors::kLight : colors::kShadow;
  Fill(PixelRect{rect.x, rect.y, rect.w, 1}, topLeft);
  Fill(PixelRect{rect.x, rect.y, 1, rect.h}, topLeft);
  Fill(PixelRect{rect.x, rect.Bottom() - 1, rect.w, 1}, bottomRight);
  Fill(PixelRect{rect.Right() - 1, rect.y, 1, rect.h}, bottomRight);
}

void Painter::FocusMark(const PixelRect& rect) {
  static const double kDots[] = {1.0};
  cairo_save(cr_);
  cairo_set_dash(cr_, kDots, 1, 0);
  SetColor(cr_, colors::kText);
  cairo_set_line_width(cr_, 1);
  cairo_rectangle(cr_, rect.x + 0.5, rect.y + 0.5, rect.w - 1, rect.h - 1);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Painter::Text(const PixelRect& rect, const std::string& text, Color color, Align align,
                   int underline, int shift) {
  Layout layout = MakeLayout(cr_, text, fontSize_);
  if (underline >= 0 && underline < static_cast<int>(text.size()))
    Underline(layout.get(), underline);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout.get(), &w, &h);
  int x = rect.x - shift;
  if (align == Align::kCentre) x = rect.x + (rect.w - w) / 2;
  if (align == Align::kRight) x = rect.Right() - w;
  cairo_save(cr_);
  cairo_rectangle(cr_, rect.x, rect.y, rect.w, rect.h);
  cairo_clip(cr_);
  SetColor(cr_, color);
  cairo_move_to(cr_, x, rect.y + (rect.h - h) / 2);
  pango_cairo_show_layout(cr_, layout.get());
  cairo_restore(cr_);
}

void Painter::WrappedText(const PixelRect& rect, const std::string& text, Color color) {
  Layout layout = MakeLayout(cr_, text, fontSize_);
  pango_layout_set_width(layout.get(), rect.w * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  cairo_save(cr_);
  cairo_rectangle(cr_, rect.x, rect.y, rect.w, rect.h);
  cairo_clip(cr_);
  SetColor(cr_, color);
  cairo_move_to(cr_, rect.x, rect.y);
  pango_cairo_show_layout(cr_, layout.get());
  cairo_restore(cr_);
}

}  // namespace platform::controls

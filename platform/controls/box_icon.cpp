#include "platform/controls/box_icon.h"

#include <cmath>

namespace platform::controls {

namespace {

void Disc(cairo_t* cr, const PixelRect& at, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_arc(cr, at.x + at.w / 2.0, at.y + at.h / 2.0, at.w / 2.0, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Stop(cairo_t* cr, const PixelRect& at) {
  Disc(cr, at, 1, 0, 0);
  double inset = at.w * 0.31;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, at.w / 8.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, at.x + inset, at.y + inset);
  cairo_line_to(cr, at.Right() - inset, at.Bottom() - inset);
  cairo_move_to(cr, at.Right() - inset, at.y + inset);
  cairo_line_to(cr, at.x + inset, at.Bottom() - inset);
  cairo_stroke(cr);
}

void Warning(Painter& painter, const PixelRect& at) {
  cairo_t* cr = painter.cr();
  cairo_move_to(cr, at.x + at.w / 2.0, at.y + 1);
  cairo_line_to(cr, at.Right() - 1, at.Bottom() - 2);
  cairo_line_to(cr, at.x, at.Bottom() - 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Painter sign(cr, at.h * 5 / 8);
  PixelRect below{at.x, at.y + at.h / 5, at.w, at.h * 4 / 5};
  sign.Text(below, "!", colors::kText, Align::kCentre);
}

void RoundSign(const PixelRect& at, cairo_t* cr, const char* mark) {
  Disc(cr, at, 0, 0, 128 / 255.0);
  Painter sign(cr, at.h * 11 / 16);
  sign.Text(at, mark, colors::kHighlightText, Align::kCentre);
}

}  // namespace

void BoxIcon::Draw(Painter& painter, bool) const {
  switch (icon) {
    case MB_ICONHAND:
      Stop(painter.cr(), rect);
      break;
    case MB_ICONEXCLAMATION:
      Warning(painter, rect);
      break;
    case MB_ICONQUESTION:
      RoundSign(rect, painter.cr(), "?");
      break;
    default:
      RoundSign(rect, painter.cr(), "i");
  }
}

}  // namespace platform::controls

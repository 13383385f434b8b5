/*
 * Picks a sign by style and draws it from shapes sized to the control's rectangle. The marks "!",
 * "?" and "i" are text, drawn by a second Painter on the same image because their font size
 * follows the height of the sign and not that of the box's text.
 */
#include "platform/controls/box_icon.h"

#include <vector>

namespace platform::controls {

namespace {

using pixels::Point;
using pixels::Shape;

constexpr Color kRed{1, 0, 0};
constexpr Color kYellow{1, 1, 0};

Point Centre(const PixelRect& at) {
  return Point{at.x + at.w / 2.0, at.y + at.h / 2.0};
}

void Stop(Painter& painter, const PixelRect& at) {
  // The radius comes from the width alone, so the disc fits only a square rectangle.
  painter.Draw(Shape().Disc(Centre(at), at.w / 2.0), kRed);
  // In a sign 32 wide the cross starts 9.92 pixels in from each side.
  double inset = at.w * 0.31;
  Shape cross;
  cross.Stroke({{at.x + inset, at.y + inset}, {at.Right() - inset, at.Bottom() - inset}},
               at.w / 8.0, true);
  cross.Stroke({{at.Right() - inset, at.y + inset}, {at.x + inset, at.Bottom() - inset}},
               at.w / 8.0, true);
  painter.Draw(cross, colors::kLight);
}

void Warning(Painter& painter, const PixelRect& at) {
  std::vector<Point> corners{{at.x + at.w / 2.0, at.y + 1.0},
                             {at.Right() - 1.0, at.Bottom() - 2.0},
                             {static_cast<double>(at.x), at.Bottom() - 2.0}};
  painter.Draw(Shape().Polygon(corners), kYellow);
  painter.Draw(Shape().Outline(corners, 1), colors::kText);
  Painter sign(painter.image(), at.h * 5 / 8);
  // Leaves out the top fifth, where the triangle is narrow: at height 32 the mark is centred in 25
  // pixels that start 6 down.
  PixelRect below{at.x, at.y + at.h / 5, at.w, at.h * 4 / 5};
  sign.Text(below, "!", colors::kText, Align::kCentre);
}

void RoundSign(Painter& painter, const PixelRect& at, const char* mark) {
  painter.Draw(Shape().Disc(Centre(at), at.w / 2.0), colors::kHighlight);
  Painter sign(painter.image(), at.h * 11 / 16);
  sign.Text(at, mark, colors::kHighlightText, Align::kCentre);
}

}  // namespace

void BoxIcon::Draw(Painter& painter, bool) const {
  switch (icon) {
    case MB_ICONHAND:
      Stop(painter, rect);
      break;
    case MB_ICONEXCLAMATION:
      Warning(painter, rect);
      break;
    case MB_ICONQUESTION:
      RoundSign(painter, rect, "?");
      break;
    // MB_ICONASTERISK comes here, as does a style that no case names.
    default:
      RoundSign(painter, rect, "i");
  }
}

}  // namespace platform::controls

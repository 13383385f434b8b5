/*
 * Gathers a shape as a list of triangles and rasterises them only in Draw. Discs become
 * many-cornered polygons, strokes a rectangle for each segment plus discs, and outlines closed
 * strokes, so all of them end in Polygon. Coordinates stay in the shape's units until Draw applies
 * the image's scale.
 */
#include "platform/pixels/shapes.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace platform::pixels {

namespace {

pixman_point_fixed_t Fixed(Point p, int scale) {
  return pixman_point_fixed_t{pixman_double_to_fixed(p.x * scale),
                              pixman_double_to_fixed(p.y * scale)};
}

// Enough corners that the circle's edge looks round at its size.
int DiscCorners(double radius) {
  // About half the circumference, in the shape's units: radius 10 gives 31.4, so 32 corners;
  // radius 2 gives 7, raised to 12.
  return std::clamp(static_cast<int>(std::ceil(radius * 2 * M_PI / 2)), 12, 256);
}

}  // namespace

Shape& Shape::Polygon(const std::vector<Point>& corners) {
  // A fan from the first corner, which covers the polygon exactly only when it is convex. Four
  // corners give 0-1-2 and 0-2-3; fewer than three add nothing.
  for (std::size_t i = 2; i < corners.size(); ++i) {
    triangles_.push_back({corners[0], corners[i - 1], corners[i]});
  }
  return *this;
}

Shape& Shape::Disc(Point centre, double radius) {
  if (radius <= 0) return *this;
  int corners = DiscCorners(radius);
  std::vector<Point> around;
  around.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    double angle = 2 * M_PI * i / corners;
    around.push_back(
        Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return Polygon(around);
}

Shape& Shape::Stroke(const std::vector<Point>& points, double width, bool round) {
  double half = width / 2;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Point a = points[i - 1], b = points[i];
    double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // Two equal points have no direction, and the division below would be by zero.
    if (length <= 0) continue;
    // Across the line, half its width.
    double nx = -dy / length * half, ny = dx / length * half;
    Polygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Inner points get a disc in either case, to fill the gap between two rectangles at a bend;
    // round decides only about the ends.
    bool end = i == 0 || i + 1 == points.size();
    if (!end || round) Disc(points[i], half);
  }
  return *this;
}

Shape& Shape::Outline(const std::vector<Point>& corners, double width) {
  if (corners.empty()) return *this;
  std::vector<Point> closed = corners;
  closed.push_back(corners.front());
  return Stroke(closed, width, true);
}

void Shape::Draw(Image& image, Rgb color) const {
  if (triangles_.empty() || !image.pixman()) return;
  int scale = image.scale();
  std::vector<pixman_triangle_t> scaled;
  scaled.reserve(triangles_.size());
  for (const auto& [a, b, c] : triangles_) {
    scaled.push_back(pixman_triangle_t{Fixed(a, scale), Fixed(b, scale), Fixed(c, scale)});
  }
  pixman_image_t* source = SolidSource(color);
  pixman_composite_triangles(PIXMAN_OP_OVER, source, image.pixman(), PIXMAN_a8, 0, 0, 0, 0,
                             static_cast<int>(scaled.size()), scaled.data());
  pixman_image_unref(source);
}

}  // namespace platform::pixels

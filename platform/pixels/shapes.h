// Shapes filled with their edges smoothed, as pixman rasterises triangles: a shape is put
// together from convex polygons, discs and straight strokes, and drawn in one colour at once,
// so that where its parts meet or overlap no seam shows.
#pragma once

#include <array>
#include <vector>

#include "platform/pixels/image.h"

namespace platform::pixels {

struct Point {
  double x = 0, y = 0;
};

class Shape {
 public:
  // A convex polygon by its corners in order.
  Shape& Polygon(const std::vector<Point>& corners);
  Shape& Disc(Point centre, double radius);
  // A line of the width from one point to the next; round caps and joins where asked.
  Shape& Stroke(const std::vector<Point>& points, double width, bool round);
  // The outline of a closed polygon, its corners joined round.
  Shape& Outline(const std::vector<Point>& corners, double width);

  // Drawn in the image's pixels, the shape's units times the image's scale.
  void Draw(Image& image, Rgb color) const;

 private:
  std::vector<std::array<Point, 3>> triangles_;
};

}  // namespace platform::pixels

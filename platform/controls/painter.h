// Drawing for the desktop's own controls: rectangles, raised and sunken edges, the dotted focus
// mark, shapes and text in the desktop's sans-serif face, on an image at its scale (the controls'
// pixels times the scale are the image's).
#pragma once

#include <functional>
#include <string>

#include "platform/layout/pixel_rect.h"
#include "platform/pixels/image.h"
#include "platform/pixels/shapes.h"
#include "platform/types.h"

namespace platform::controls {

using layout::PixelRect;

struct Color {
  double r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

Color FromColorRef(COLORREF color);

namespace colors {
inline constexpr Color kFace{192 / 255.0, 192 / 255.0, 192 / 255.0};
inline constexpr Color kWindow{1, 1, 1};
inline constexpr Color kText{0, 0, 0};
inline constexpr Color kGrayText{128 / 255.0, 128 / 255.0, 128 / 255.0};
inline constexpr Color kShadow{128 / 255.0, 128 / 255.0, 128 / 255.0};
inline constexpr Color kLight{1, 1, 1};
inline constexpr Color kHighlight{0, 0, 128 / 255.0};
inline constexpr Color kHighlightText{1, 1, 1};
}  // namespace colors

enum class Align { kLeft, kCentre, kRight };

// Measures of text in the face at a size in pixels. Byte offsets are into the UTF-8 text.
int TextWidth(const std::string& text, int size);
int LineHeight(int size);
// The width and height of the text wrapped at wrapWidth (0: no wrapping).
PixelRect WrappedExtent(const std::string& text, int size, int wrapWidth);
// The x of the boundary before the byte offset, from the text's start.
int OffsetX(const std::string& text, int size, int offset);
// The byte offset of the character boundary nearest to x from the text's start.
int OffsetAt(const std::string& text, int size, int x);

class Painter {
 public:
  Painter(pixels::Image& image, int fontSize) : image_(image), fontSize_(fontSize) {}

  pixels::Image& image() const { return image_; }
  int fontSize() const { return fontSize_; }

  void Fill(const PixelRect& rect, Color color);
  // A line of width pixels just inside the rectangle.
  void Outline(const PixelRect& rect, Color color, int width = 1);
  // The two-tone edge of a raised (a button) or sunken (a field, a held button) part.
  void Edge(const PixelRect& rect, bool sunken);
  void FocusMark(const PixelRect& rect);
  // One line of text in the rectangle, centred down, clipped to it; underline is the byte offset
  // of the letter to underline (-1: none); shift moves it left (a scrolled field).
  void Text(const PixelRect& rect, const std::string& text, Color color, Align align,
            int underline = -1, int shift = 0);
  // Text wrapped at the rectangle's width from its top, clipped to it.
  void WrappedText(const PixelRect& rect, const std::string& text, Color color);
  void Draw(const pixels::Shape& shape, Color color);
  // What `draw` draws keeps within the rectangle too.
  void Clipped(const PixelRect& rect, const std::function<void()>& draw);

 private:
  // The rectangle in the image's pixels.
  ScreenRect InImage(const PixelRect& rect) const;

  pixels::Image& image_;
  int fontSize_;
};

}  // namespace platform::controls

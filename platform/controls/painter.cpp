/*
 * Measures text and paints onto an image whose pixels are the controls' pixels times its scale.
 * Rectangles pass through InImage on their way to the image, and the text methods open the face at
 * fontSize_ times the scale, so glyphs and boxes grow together. The free measuring functions apply
 * no scale and answer in pixels of the size they are given. Text and WrappedText draw through
 * Clipped, which puts back the clip it found.
 */
#include "platform/controls/painter.h"

#include <cmath>

#include "platform/common/text_wrap.h"
#include "platform/pixels/font_face.h"

namespace platform::controls {

namespace {

using pixels::FontFace;

FontFace* Sans(int size) {
  return FontFace::Open("Sans", false, std::max(1, size));
}

// Clamping first keeps each channel within 8 bits, so none spills into its neighbour when shifted:
// 192 / 255.0 comes out as 192 again, and 1.5 as 255.
pixels::Rgb ToRgb(Color color) {
  auto channel = [](double value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  return (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
}

std::vector<std::string> Wrapped(FontFace& face, const std::string& text, int width) {
  return WrapLines(text, width, [&face](std::string_view line) { return face.Width(line); });
}

}  // namespace

Color FromColorRef(COLORREF color) {
  return Color{GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0};
}

int TextWidth(const std::string& text, int size) {
  FontFace* face = Sans(size);
  return face ? face->Width(text) : 0;
}

// Without a face the size itself stands in, so that a line still gets a height.
int LineHeight(int size) {
  FontFace* face = Sans(size);
  return face ? face->height() : size;
}

PixelRect WrappedExtent(const std::string& text, int size, int wrapWidth) {
  FontFace* face = Sans(size);
  if (!face) return PixelRect{0, 0, 0, 0};
  std::vector<std::string> lines = Wrapped(*face, text, wrapWidth);
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, face->Width(line));
  return PixelRect{0, 0, w, static_cast<int>(lines.size()) * face->height()};
}

int OffsetX(const std::string& text, int size, int offset) {
  FontFace* face = Sans(size);
  if (!face || offset <= 0) return 0;
  return face->Width(std::string_view(text).substr(0, static_cast<std::size_t>(offset)));
}

// Walks the characters, pen being the x where the current one starts. With a first advance of 7, x
// up to 3 gives offset 0 and x from 4 goes on to the next character; past the last one the text's
// size is returned.
int OffsetAt(const std::string& text, int size, int x) {
  FontFace* face = Sans(size);
  if (!face) return 0;
  int pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t before = at;
    int advance = face->Advance(pixels::NextCharacter(text, at));
    // Nearer the boundary before the character than the one after it.
    if (x < pen + (advance + 1) / 2) return static_cast<int>(before);
    pen += advance;
  }
  return static_cast<int>(text.size());
}

ScreenRect Painter::InImage(const PixelRect& rect) const {
  int scale = image_.scale();
  return ScreenRect{rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale};
}

void Painter::Clipped(const PixelRect& rect, const std::function<void()>& draw) {
  std::optional<ScreenRect> before = image_.clip();
  ScreenRect box = InImage(rect);
  // A nested clip can only narrow the one in force.
  image_.ClipTo(before ? Intersect(*before, box) : box);
  draw();
  image_.ClipTo(before);
}

void Painter::Fill(const PixelRect& rect, Color color) {
  image_.Fill(InImage(rect), ToRgb(color));
}

void Painter::Outline(const PixelRect& rect, Color color, int width) {
  Fill(PixelRect{rect.x, rect.y, rect.w, width}, color);
  Fill(PixelRect{rect.x, rect.Bottom() - width, rect.w, width}, color);
  Fill(PixelRect{rect.x, rect.y, width, rect.h}, color);
  Fill(PixelRect{rect.Right() - width, rect.y, width, rect.h}, color);
}

// The bottom and right lines are drawn last, so the top right and bottom left corner pixels take
// their colour.
void Painter::Edge(const PixelRect& rect, bool sunken) {
  Color topLeft = sunken ? colors::kShadow : colors::kLight;
  Color bottomRight = sunken ? colors::kLight : colors::kShadow;
  Fill(PixelRect{rect.x, rect.y, rect.w, 1}, topLeft);
  Fill(PixelRect{rect.x, rect.y, 1, rect.h}, topLeft);
  Fill(PixelRect{rect.x, rect.Bottom() - 1, rect.w, 1}, bottomRight);
  Fill(PixelRect{rect.Right() - 1, rect.y, 1, rect.h}, bottomRight);
}

// Every other pixel of the image along the rectangle's edge, from its top left corner around.
void Painter::FocusMark(const PixelRect& rect) {
  ScreenRect box = InImage(rect);
  if (box.w <= 0 || box.h <= 0) return;
  pixels::Rgb ink = ToRgb(colors::kText);
  int step = 0;
  auto dot = [&](int x, int y) {
    if (step++ % 2 == 0) image_.Fill(ScreenRect{x, y, 1, 1}, ink);
  };
  // Each side stops short of the corner the next one starts with, so the dots keep their rhythm
  // round the corners: a 4 by 3 box takes 3 + 2 + 3 + 2 = 10 steps, of which 5 are inked.
  for (int x = box.x; x < box.Right() - 1; ++x) dot(x, box.y);
  for (int y = box.y; y < box.Bottom() - 1; ++y) dot(box.Right() - 1, y);
  for (int x = box.Right() - 1; x > box.x; --x) dot(x, box.Bottom() - 1);
  for (int y = box.Bottom() - 1; y > box.y; --y) dot(box.x, y);
  // In a 1 by 1 box none of the four loops runs, and this is its only dot.
  if (box.w == 1 || box.h == 1) dot(box.x, box.y);
}

void Painter::Text(const PixelRect& rect, const std::string& text, Color color, Align align,
                   int underline, int shift) {
  int scale = image_.scale();
  FontFace* face = Sans(fontSize_ * scale);
  if (!face) return;
  ScreenRect box = InImage(rect);
  int w = face->Width(text);
  int x = box.x - shift * scale;
  // Centred and right-aligned text ignores shift.
  if (align == Align::kCentre) x = box.x + (box.w - w) / 2;
  if (align == Align::kRight) x = box.Right() - w;
  // Half of the spare height goes above the line: box height 20, face height 14 and ascent 11 put
  // the baseline 3 + 11 = 14 below the box's top.
  int baseline = box.y + (box.h - face->height()) / 2 + face->ascent();
  Clipped(rect, [&] {
    face->Draw(image_, text, x, baseline, ToRgb(color));
    if (underline < 0 || underline >= static_cast<int>(text.size())) return;
    std::size_t next = static_cast<std::size_t>(underline);
    // Moves next past the whole character, so a letter of several bytes is underlined in full.
    pixels::NextCharacter(text, next);
    int from = x + face->Width(std::string_view(text).substr(0, underline));
    int to = x + face->Width(std::string_view(text).substr(0, next));
    image_.Fill(
        ScreenRect{from, baseline + face->underlineOffset(), to - from, face->underlineThickness()},
        ToRgb(color));
  });
}

void Painter::WrappedText(const PixelRect& rect, const std::string& text, Color color) {
  int scale = image_.scale();
  FontFace* face = Sans(fontSize_ * scale);
  if (!face) return;
  ScreenRect box = InImage(rect);
  Clipped(rect, [&] {
    int top = box.y;
    // The box's width is in image pixels, the unit the scaled face measures in; lines beyond the
    // bottom are cut by the clip.
    for (const std::string& line : Wrapped(*face, text, box.w)) {
      face->Draw(image_, line, box.x, top + face->ascent(), ToRgb(color));
      top += face->height();
    }
  });
}

void Painter::Draw(const pixels::Shape& shape, Color color) {
  shape.Draw(image_, ToRgb(color));
}

}  // namespace platform::controls

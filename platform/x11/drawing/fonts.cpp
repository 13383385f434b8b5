#include "platform/x11/drawing/fonts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>

namespace platform::x11 {

namespace {

constexpr int kLargestPixels = 400;

// FLTK reads an XLFD name from hyphens and a list of faces from commas; a face name from a
// hand-edited settings file is only ever one face.
std::string PlainFace(const std::string& face) {
  std::string plain;
  for (char c : face) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == ',' || c == '-' || c == ':') continue;
    plain += c;
  }
  return plain.substr(0, 80);
}

// FLTK's Xft names start with ' ' for regular and 'B' for bold.
Fl_Font FaceIndex(const std::string& face, bool bold) {
  static std::map<std::string, Fl_Font> faces;
  static std::deque<std::string> names;  // FLTK keeps the pointer to the name
  static Fl_Font next = FL_FREE_FONT;
  std::string name = (bold ? "B" : " ") + face;
  auto found = faces.find(name);
  if (found != faces.end()) return found->second;
  names.push_back(name);
  Fl::set_font(next, names.back().c_str());
  faces.emplace(name, next);
  return next++;
}

Fl_Fontsize PixelSize(Fl_Font face, int height) {
  if (height < 0) return std::clamp(-height, 1, kLargestPixels);
  if (height == 0) return kDefaultFontPixels;
  int cell = std::clamp(height, 1, kLargestPixels);
  // A cell height: the font whose ascent and descent together fill it.
  fl_font(face, cell);
  int measured = fl_height();
  if (measured <= 0) return cell;
  return std::clamp(static_cast<int>(std::lround(double(cell) * cell / measured)), 1, cell);
}

}  // namespace

FontChoice ChooseFont(const Font* font) {
  if (!font) return FontChoice{FaceIndex("sans", true), kDefaultFontPixels};
  Fl_Font face = FaceIndex(PlainFace(font->face), font->weight >= 600);
  return FontChoice{face, PixelSize(face, font->height)};
}

}  // namespace platform::x11

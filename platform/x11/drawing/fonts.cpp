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

// FLTK's Xft names start with ' ' for regular and 'B' for bold; a name holding commas is a list
// of families.
Fl_Font FaceIndex(const std::string& families, bool bold) {
  static std::map<std::string, Fl_Font> faces;
  static std::deque<std::string> names;  // FLTK keeps the pointer to the name
  static Fl_Font next = FL_FREE_FONT;
  std::string name = (bold ? "B" : " ") + families;
  auto found = faces.find(name);
  if (found != faces.end()) return found->second;
  names.push_back(name);
  Fl::set_font(next, names.back().c_str());
  faces.emplace(name, next);
  return next++;
}

// The font whose ascent and descent together fill the line.
Fl_Fontsize SizeForLine(Fl_Font face, int line) {
  fl_font(face, line);
  int measured = fl_height();
  if (measured <= 0) return line;
  return std::clamp(static_cast<int>(std::lround(double(line) * line / measured)), 1, line);
}

}  // namespace

FontChoice ChooseFont(const Font* font) {
  FontRequest request = RequestFont(font);
  Fl_Font face = FaceIndex(request.families, request.bold);
  return FontChoice{face, request.line ? SizeForLine(face, request.pixels) : request.pixels};
}

}  // namespace platform::x11

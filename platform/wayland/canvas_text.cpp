// Text on the canvas with pango through fontconfig, by DrawText's rules (text_layout.h): the
// families and the size the X11 desktop asks Xft for (font_request.h).
#include "platform/wayland/canvas.h"
// GLib, under pango, defines TRUE and FALSE as macros: after the platform's own.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>

#include "platform/common/font_setup.h"
#include "platform/common/host_text.h"
#include "platform/common/scale.h"
#include "platform/common/text_layout.h"
#include "platform/font_request.h"
#include "platform/wayland/glyph_runs.h"

namespace platform::wayland {

namespace {

PangoFontDescription* Describe(const FontRequest& request, int pixels) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, request.families.c_str());
  pango_font_description_set_weight(description,
                                    request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(description, pixels * double(PANGO_SCALE));
  return description;
}

// The ascent and descent of the font file at that pixel size, as FreeType gives them.
std::pair<int, int> FaceExtent(const char* file, int index, int pixels) {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  std::pair<int, int> extent{0, 0};
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, file, index, &face) != 0) return extent;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0) {
    extent = {static_cast<int>((face->size->metrics.ascender + 63) >> 6),
              static_cast<int>(-(face->size->metrics.descender >> 6))};
  }
  FT_Done_Face(face);
  return extent;
}

// The ascent and descent of the font the X11 desktop's Xft draws for the families at that size:
// the file fontconfig matches for them without pango's own restrictions (pango takes no Type 1
// fonts, Xft may), read as Xft reads it. Lines then stand where they stand on X11.
std::pair<int, int> MatchedFaceExtent(const std::string& families, bool bold, int pixels) {
  std::pair<int, int> extent{0, 0};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(families.c_str()));
  if (pattern) {
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      extent = FaceExtent(reinterpret_cast<const char*>(file), index, pixels);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  return extent;
}

// Xft's ascent and descent for the request at that size, each worked out once. The first time,
// the font file (a Type 1 file is parsed whole) is read on a thread of its own while `meanwhile`
// runs, which has pango load the font it draws with; fontconfig and this FreeType library of
// its own may be used beside pango's.
std::pair<int, int> XftExtent(const FontRequest& request, int pixels,
                              const std::function<void()>& meanwhile) {
  static std::map<std::tuple<std::string, bool, int>, std::pair<int, int>> known;
  auto key = std::make_tuple(request.families, request.bold, pixels);
  if (auto found = known.find(key); found != known.end()) return found->second;
  std::future<std::pair<int, int>> beside;
  try {
    beside =
        std::async(std::launch::async, MatchedFaceExtent, request.families, request.bold, pixels);
  } catch (const std::system_error&) {
    // Without a thread the file is read after pango's loading.
  }
  meanwhile();
  return known[key] = beside.valid() ? beside.get()
                                     : MatchedFaceExtent(request.families, request.bold, pixels);
}

// The ascent and descent of the font for the request at that em, in pixels: Xft's, else the
// one pango draws with. `meanwhile` runs where Xft's is first worked out, beside that.
std::pair<int, int> Extent(
    PangoContext* context, const FontRequest& request, int pixels,
    const std::function<void()>& meanwhile = [] {}) {
  std::pair<int, int> extent = XftExtent(request, pixels, meanwhile);
  if (extent.first > 0) return extent;
  PangoFontDescription* description = Describe(request, pixels);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
  extent = {PANGO_PIXELS(pango_font_metrics_get_ascent(metrics)),
            PANGO_PIXELS(pango_font_metrics_get_descent(metrics))};
  pango_font_metrics_unref(metrics);
  pango_font_description_free(description);
  return {std::max(0, extent.first), std::max(0, extent.second)};
}

// The em in pixels for the request: as asked, or the font whose ascent and descent together
// fill the line.
int PixelSize(PangoContext* context, const FontRequest& request) {
  if (!request.line) return request.pixels;
  auto [ascent, descent] = Extent(context, request, request.pixels);
  int measured = ascent + descent;
  int line = request.pixels;
  if (measured <= 0) return line;
  return std::clamp(static_cast<int>(std::lround(double(line) * line / measured)), 1, line);
}

}  // namespace

PangoLayout* Canvas::TextLayout() {
  if (!layout_) {
    AwaitFontSetup();
    layout_ = pango_cairo_create_layout(cr_);
  }
  return layout_;
}

void Canvas::ReleaseTextLayout() {
  if (layout_) g_object_unref(layout_);
  layout_ = nullptr;
}

GlyphRuns* Canvas::RunsFor(const std::string& families, bool bold, int pixels,
                           const std::function<PangoLayout*()>& shaper) {
  auto [found, first] = runs_.try_emplace(std::make_tuple(families, bold, pixels));
  if (first) return nullptr;
  if (!found->second) found->second = std::make_unique<GlyphRuns>(shaper);
  return found->second.get();
}

void Canvas::Text(const std::string& text, const RECT& rect, UINT format, const Font* font,
                  COLORREF color, int factor) {
  Font scaled = ScaledFont(font, factor);
  RECT box = ScaledRect(rect, factor);
  if (box.right <= box.left || box.bottom <= box.top) return;
  PangoLayout* layout = TextLayout();
  PangoContext* context = pango_layout_get_context(layout);
  FontRequest request = RequestFont(&scaled);
  int pixels = PixelSize(context, request);

  // The layout takes the font only when a text is shaped: a clock drawn from its glyph runs
  // needs neither. Each text set is shaped anew: a line measured and then drawn is set once.
  bool described = false;
  std::string laidOut;
  auto shaper = [&]() {
    if (!described) {
      PangoFontDescription* description = Describe(request, pixels);
      pango_layout_set_font_description(layout, description);
      pango_font_description_free(description);
      described = true;
    }
    laidOut.clear();
    return layout;
  };
  std::optional<GlyphRuns*> runs;
  auto putTogether = [&](const std::string& line) {
    if (!GlyphRuns::Keeps(line)) return false;
    if (!runs) runs = RunsFor(request.families, request.bold, pixels, shaper);
    return *runs && (*runs)->PutTogether(line);
  };
  auto lay = [&](const std::string& line) {
    if (!laidOut.empty() && laidOut == line) return;
    shaper();
    pango_layout_set_text(layout, line.data(), static_cast<int>(line.size()));
    laidOut = line;
  };
  std::string utf8 = ToUtf8(text);
  // The first time, measuring the text has pango load its font beside the reading of Xft's.
  auto [ascent, descent] = Extent(context, request, pixels, [layout, &lay, &utf8] {
    lay(utf8);
    pango_layout_get_pixel_size(layout, nullptr, nullptr);
  });

  LineMetrics metrics;
  metrics.ascent = ascent;
  metrics.descent = descent;
  metrics.width = [&](const std::string& line) {
    if (putTogether(line)) return (*runs)->PixelWidth();
    lay(line);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return w;
  };
  std::vector<PlacedLine> lines = LayoutText(utf8, box, format, metrics);
  cairo_save(cr_);
  ScreenRect boxed{box.left, box.top, box.right - box.left, box.bottom - box.top};
  cairo_rectangle(cr_, boxed.x, boxed.y, boxed.w, boxed.h);
  cairo_clip(cr_);
  // What the cairo_t's clip is now, one rectangle.
  std::optional<ScreenRect> clip = clip_ ? Intersect(boxed, *clip_) : boxed;
  cairo_set_source_rgb(cr_, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
  for (const PlacedLine& line : lines) {
    if (putTogether(line.text)) {
      (*runs)->Draw(cr_, line.x, line.baseline,
                    (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color), clip);
      continue;
    }
    lay(line.text);
    int baseline = PANGO_PIXELS(pango_layout_get_baseline(layout));
    cairo_move_to(cr_, line.x, line.baseline - baseline);
    pango_cairo_show_layout(cr_, layout);
  }
  cairo_restore(cr_);
  Touched(boxed);
}

}  // namespace platform::wayland

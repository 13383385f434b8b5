#include "platform/wayland/glyph_runs.h"

#include "platform/wayland/glyph_tiles.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <optional>

#include <string>

namespace platform::wayland {

namespace {

bool SameGlyph(const PangoGlyphInfo& a, const PangoGlyphInfo& b) {
  return a.glyph == b.glyph && a.geometry.width == b.geometry.width &&
         a.geometry.x_offset == b.geometry.x_offset && a.geometry.y_offset == b.geometry.y_offset &&
         a.attr.is_cluster_start == b.attr.is_cluster_start && a.attr.is_color == b.attr.is_color;
}

// Every ordered pair of the characters side by side at least once (a de Bruijn sequence of
// order 2, made open by repeating its first character at the end).
std::string EveryPair(std::string_view characters) {
  std::size_t k = characters.size();
  std::string sequence;
  std::array<std::size_t, 3> word{};
  // The Lyndon words of length 1 or 2 in order, as the FKM algorithm makes them.
  auto visit = [&](auto&& self, std::size_t t, std::size_t p) -> void {
    if (t > 2) {
      if (2 % p == 0) {
        for (std::size_t i = 1; i <= p; ++i) sequence += characters[word[i]];
      }
      return;
    }
    word[t] = word[t - p];
    self(self, t + 1, p);
    for (std::size_t j = word[t - p] + 1; j < k; ++j) {
      word[t] = j;
      self(self, t + 1, t);
    }
  };
  visit(visit, 1, 1);
  return sequence + sequence.front();
}

// The glyphs of a text that starts at byte `at` of the line, appended to it.
void Append(PangoGlyphString* line, const PangoGlyphString* piece, int at) {
  int start = line->num_glyphs;
  pango_glyph_string_set_size(line, start + piece->num_glyphs);
  for (int i = 0; i < piece->num_glyphs; ++i) {
    line->glyphs[start + i] = piece->glyphs[i];
    line->log_clusters[start + i] = piece->log_clusters[i] + at;
  }
}

}  // namespace

GlyphRuns::GlyphRuns(const Shaper& shaper) {
  std::string text = EveryPair(kKept);
  PangoLayout* layout = shaper();
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  Learn(layout, text);
  // The layout keeps no lines of the long text.
  pango_layout_set_text(layout, "", 0);
}

void GlyphRuns::Learn(PangoLayout* layout, std::string_view text) {
  if (pango_layout_get_line_count(layout) != 1) return;
  PangoLayoutLine* laid = pango_layout_get_line_readonly(layout, 0);
  if (!laid->runs || laid->runs->next) return;  // one font, one run, or laid out whole
  const auto* run = static_cast<const PangoGlyphItem*>(laid->runs->data);
  if (run->item->offset != 0 || run->item->length != static_cast<int>(text.size())) return;
  const PangoGlyphString* glyphs = run->glyphs;
  // The width the layout tells is the glyphs' advances, as a line put together has it.
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  if (w != PANGO_PIXELS_CEIL(pango_glyph_string_get_width(const_cast<PangoGlyphString*>(glyphs)))) {
    return;
  }
  font_ = static_cast<PangoFont*>(g_object_ref(run->item->analysis.font));
  scaled_ = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
  if (!scaled_ || cairo_scaled_font_status(scaled_) != CAIRO_STATUS_SUCCESS) return;
  tiles_ = std::make_unique<GlyphTiles>(scaled_);
  baseline_ = pango_layout_get_baseline(layout);
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    // A character the font lacks is drawn by pango as a box of its own.
    if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return;
  }
  Keep(glyphs, text);
}

GlyphRuns::~GlyphRuns() {
  for (PangoGlyphString* piece : pieces_) {
    if (piece) pango_glyph_string_free(piece);
  }
  if (line_) pango_glyph_string_free(line_);
  if (font_) g_object_unref(font_);
}

// Each character's glyphs, the same wherever it stands in the text; else nothing is kept.
void GlyphRuns::Keep(const PangoGlyphString* glyphs, std::string_view text) {
  int at = 0;
  for (std::size_t c = 0; c < text.size(); ++c) {
    PangoGlyphString* piece = pango_glyph_string_new();
    while (at < glyphs->num_glyphs && glyphs->log_clusters[at] == static_cast<int>(c)) {
      pango_glyph_string_set_size(piece, piece->num_glyphs + 1);
      piece->glyphs[piece->num_glyphs - 1] = glyphs->glyphs[at];
      piece->log_clusters[piece->num_glyphs - 1] = 0;
      ++at;
    }
    PangoGlyphString*& kept = pieces_[kKept.find(text[c])];
    bool same = piece->num_glyphs > 0;
    if (same && kept) {
      same = kept->num_glyphs == piece->num_glyphs;
      for (int i = 0; same && i < piece->num_glyphs; ++i) {
        same = SameGlyph(kept->glyphs[i], piece->glyphs[i]);
      }
    }
    if (!same) {  // a ligature, a pair kerned or a glyph that changes with its neighbours
      pango_glyph_string_free(piece);
      return;
    }
    if (kept) {
      pango_glyph_string_free(piece);
    } else {
      kept = piece;
    }
  }
  usable_ = at == glyphs->num_glyphs;
}

bool GlyphRuns::Keeps(std::string_view text) {
  return !text.empty() && text.find_first_not_of(kKept) == std::string_view::npos;
}

bool GlyphRuns::PutTogether(std::string_view line) {
  if (!usable_ || !Keeps(line)) return false;
  if (!line_) line_ = pango_glyph_string_new();
  pango_glyph_string_set_size(line_, 0);
  for (std::size_t at = 0; at < line.size(); ++at) {
    Append(line_, pieces_[kKept.find(line[at])], static_cast<int>(at));
  }
  width_ = PANGO_PIXELS_CEIL(pango_glyph_string_get_width(line_));
  return true;
}

// The glyphs at the places pango's cairo renderer gives them, drawn as it draws them.
void GlyphRuns::Draw(cairo_t* cr, int x, int baseline, uint32_t rgb,
                     const std::optional<ScreenRect>& clip) {
  double baseX = x;
  double baseY = (baseline - PANGO_PIXELS(baseline_)) + double(baseline_) / PANGO_SCALE;
  drawn_.clear();
  int position = 0;
  for (int i = 0; i < line_->num_glyphs; ++i) {
    const PangoGlyphInfo& glyph = line_->glyphs[i];
    if (glyph.glyph != PANGO_GLYPH_EMPTY) {
      double gx = baseX + double(position + glyph.geometry.x_offset) / PANGO_SCALE;
      double gy = glyph.geometry.y_offset == 0
                      ? baseY
                      : baseY + double(glyph.geometry.y_offset) / PANGO_SCALE;
      drawn_.push_back(cairo_glyph_t{glyph.glyph, gx, gy});
    }
    position += glyph.geometry.width;
  }
  if (clip && tiles_->Draw(cairo_get_target(cr), *clip, drawn_, rgb)) return;
  cairo_save(cr);
  cairo_set_scaled_font(cr, scaled_);
  cairo_show_glyphs(cr, drawn_.data(), static_cast<int>(drawn_.size()));
  cairo_restore(cr);
}

}  // namespace platform::wayland

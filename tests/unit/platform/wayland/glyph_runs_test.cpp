// The clock's glyph runs: a text put together from its characters' glyphs looks, pixel for
// pixel, as the same text laid out and shaped whole by pango.
#include "platform/wayland/glyph_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font_request.h"
// GLib, under pango, defines TRUE and FALSE as macros: after the platform's own.
#include <pango/pangocairo.h>

using platform::ScreenRect;
using platform::wayland::GlyphRuns;

namespace {

constexpr int kWidth = 160, kHeight = 50;

// A white image with its one layout in the bar's clock font at the em.
struct Page {
  explicit Page(int pixels, bool bold)
      : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
        cr(cairo_create(image)),
        layout(pango_cairo_create_layout(cr)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    platform::FontRequest request = platform::RequestFont(nullptr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, request.families.c_str());
    pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, pixels * double(PANGO_SCALE));
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
  }
  ~Page() {
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
  }
  // A pale face, with a darker stripe across the glyphs' middle, and the clip.
  void Prepare(bool stripe, int clipRight) {
    cairo_reset_clip(cr);
    cairo_set_source_rgb(cr, 0.8, 0.9, 0.7);
    cairo_paint(cr);
    if (stripe) {
      cairo_set_source_rgb(cr, 0.5, 0.6, 0.4);
      cairo_rectangle(cr, 0, 24, kWidth, 3);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, clipRight, kHeight);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  std::vector<uint8_t> Pixels() {
    cairo_surface_flush(image);
    const uint8_t* data = cairo_image_surface_get_data(image);
    return {data, data + cairo_image_surface_get_stride(image) * kHeight};
  }
  // The text as the canvas lays it out whole: the layout's top a whole pixel above the
  // baseline; its width in pixels.
  int LaidOut(const std::string& text, int x, int baseline) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    cairo_move_to(cr, x, baseline - PANGO_PIXELS(pango_layout_get_baseline(layout)));
    pango_cairo_show_layout(cr, layout);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return w;
  }

  cairo_surface_t* image;
  cairo_t* cr;
  PangoLayout* layout;
};

}  // namespace

// As the canvas draws a clock: on its face, clipped to the text's box, without antialiasing.
// The glyphs are copied where the face is plain under them, and drawn by cairo where it is not
// (a stripe across them) or where the clip cuts through them.
TEST(GlyphRuns, AClockPutTogetherLooksAsItLaidOutWhole) {
  const std::vector<std::string> clocks{"12:00:00", " 1:23:45", "10:08:09", "11:59:59",
                                        " 7:07:17", "00",       " :",       "8"};
  struct Face {
    const char* name;
    bool stripe;
    int clipRight;
  };
  const Face faces[] = {
      {"plain", false, kWidth}, {"striped", true, kWidth}, {"cut by the clip", false, 40}};
  for (int pixels : {11, 13, 24}) {  // the bar's sizes at scale 1 and 2
    for (bool bold : {true, false}) {
      for (const Face& face : faces) {
        for (const std::string& clock : clocks) {
          SCOPED_TRACE(clock + " at " + std::to_string(pixels) + (bold ? " bold, " : ", ") +
                       face.name);
          Page whole(pixels, bold), together(pixels, bold);
          GlyphRuns runs([&] { return together.layout; });
          for (Page* page : {&whole, &together}) page->Prepare(face.stripe, face.clipRight);
          int width = whole.LaidOut(clock, 3, 30);
          ASSERT_TRUE(runs.PutTogether(clock)) << "the bar's font has no pairs kerned";
          EXPECT_EQ(runs.PixelWidth(), width);
          runs.Draw(together.cr, 3, 30, 0x000000, ScreenRect{0, 0, face.clipRight, kHeight});
          // The second time the glyphs come from the copies made the first.
          for (Page* page : {&whole, &together}) page->Prepare(face.stripe, face.clipRight);
          whole.LaidOut(clock, 3, 30);
          runs.PutTogether(clock);
          runs.Draw(together.cr, 3, 30, 0x000000, ScreenRect{0, 0, face.clipRight, kHeight});
          EXPECT_EQ(together.Pixels(), whole.Pixels());
        }
      }
    }
  }
}

TEST(GlyphRuns, OtherTextsAreLaidOutWhole) {
  Page page(13, false);
  GlyphRuns runs([&] { return page.layout; });
  for (const char* text : {"", "Tools", "1:23 PM", "12\n34", "\xC2\xB7"}) {
    EXPECT_FALSE(GlyphRuns::Keeps(text)) << text;
    EXPECT_FALSE(runs.PutTogether(text)) << text;
  }
}

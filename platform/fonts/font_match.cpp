/*
 * Resolves a font request to a file and rendering settings, first from the matches kept by earlier
 * runs and otherwise through fontconfig, whose answer is then offered to the kept ones. All of
 * this goes through the one KeptMatches object of the process, and new matches reach the disk only
 * when WriteNewMatches is called.
 */
#include "platform/fonts/font_match.h"

#include <fontconfig/fontconfig.h>

#include "platform/common/font_setup.h"
#include "platform/fonts/font_files.h"
#include "platform/fonts/kept_matches.h"

namespace platform {

namespace {

bool BoolOf(FcPattern* pattern, const char* object, bool otherwise) {
  FcBool value;
  return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

int IntegerOf(FcPattern* pattern, const char* object, int otherwise) {
  int value;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// What Xft adds to a pattern where the configuration left it out.
void AddXftDefaults(FcPattern* pattern) {
  // Each value is appended, so one the configuration has already set stays in front and is the one
  // that counts.
  FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
  FcPatternAddBool(pattern, FC_HINTING, FcTrue);
  FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_FULL);
  FcPatternAddBool(pattern, FC_AUTOHINT, FcFalse);
  FcPatternAddBool(pattern, FC_EMBOLDEN, FcFalse);
  FcDefaultSubstitute(pattern);
}

}  // namespace

std::optional<MatchedFont> MatchWithFontconfig(const std::string& families, bool bold, int pixels) {
  AwaitFontSetup();
  FcPattern* pattern = FontPattern(families, bold, pixels);
  // The configuration's rules must run before the defaults are added, or the defaults would come
  // first and win.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  AddXftDefaults(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<MatchedFont> font;
  MatchedFont matched;
  // Must come before the file and index are read below, since it may replace both in the match.
  matched.typeOne = UseOpenTypeFile(match);
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    matched.file = reinterpret_cast<const char*>(file);
    matched.index = IntegerOf(match, FC_INDEX, 0);
    matched.pixelSize = pixels;
    // Leaves the requested size in place when the match names none.
    FcPatternGetDouble(match, FC_PIXEL_SIZE, 0, &matched.pixelSize);
    matched.antialias = BoolOf(match, FC_ANTIALIAS, true);
    matched.hinting = BoolOf(match, FC_HINTING, true);
    matched.hintStyle = IntegerOf(match, FC_HINT_STYLE, FC_HINT_FULL);
    matched.autohint = BoolOf(match, FC_AUTOHINT, false);
    matched.embolden = BoolOf(match, FC_EMBOLDEN, false);
    matched.embeddedBitmap = BoolOf(match, FC_EMBEDDED_BITMAP, false);
    font = matched;
  }
  FcPatternDestroy(match);
  return font;
}

std::optional<MatchedFont> MatchFont(const std::string& families, bool bold, int pixels) {
  KeptMatches& kept = KeptMatches::OfThisUser();
  MatchKey key{families, bold, pixels};
  if (const MatchedFont* found = kept.Find(key)) return *found;
  std::optional<MatchedFont> font = MatchWithFontconfig(families, bold, pixels);
  // A failed match is not kept, so the same request asks fontconfig again next time.
  if (font) kept.Keep(key, *font);
  return font;
}

bool KeptMatchesValid() {
  return KeptMatches::OfThisUser().valid();
}

void WriteNewMatches() {
  KeptMatches::OfThisUser().WriteChanges();
}

}  // namespace platform

// The font file and the rendering settings Xft would take for a request (the families in order,
// bold or not, the em in pixels): fontconfig's match after the configuration's substitutions
// and Xft's defaults, with the OpenType file of a Type 1 face (font_files.h). The matches of
// earlier runs are kept (kept_matches.h): while fontconfig's configuration and the font folders
// are as they were, a request matched before is answered without setting fontconfig up.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct MatchedFont {
  std::string file;
  int index = 0;
  double pixelSize = 0;
  bool antialias = true;
  bool hinting = true;
  int hintStyle = 3;  // FC_HINT_FULL
  bool autohint = false;
  bool embolden = false;
  bool embeddedBitmap = false;
  bool typeOne = false;  // the OpenType file of a Type 1 face: its line is its bounding box
  friend bool operator==(const MatchedFont&, const MatchedFont&) = default;
};

// Null when fontconfig matches nothing.
std::optional<MatchedFont> MatchFont(const std::string& families, bool bold, int pixels);

// True when the matches of an earlier run were read back still valid.
bool KeptMatchesValid();

// Writes the matches made since the last write to the user's file (kept_matches.h): after the
// first frame, not on its way.
void WriteNewMatches();

// fontconfig's own match, without the kept ones (waits for the set-up).
std::optional<MatchedFont> MatchWithFontconfig(const std::string& families, bool bold, int pixels);

}  // namespace platform

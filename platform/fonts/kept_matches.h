// The font matches of earlier runs, kept in a file of the user's cache
// ($XDG_CACHE_HOME/pellago/font-matches, else ~/.cache/pellago/font-matches), so that a start
// needs no fontconfig set-up (reading its configuration and caches is most of what the first
// frame waited for). The file names every path the matches depend on (fontconfig's
// configuration files and folders, the user's configuration wherever it may appear, the font
// folders and the matched files) with its modification time and size, or as absent, and the
// stamp of what else they depend on (fontconfig's version, the environment it reads). It is
// taken only while every path is as it was and the stamp is the same; anything else in it,
// or a file that cannot be read, counts as no matches kept.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts/font_match.h"

namespace platform {

struct MatchKey {
  std::string families;
  bool bold = false;
  int pixels = 0;
  friend auto operator<=>(const MatchKey&, const MatchKey&) = default;
};

class KeptMatches {
 public:
  // The matches the file holds, where they are still valid.
  KeptMatches(std::string path, std::string stamp);
  // This user's file, read once; a user without a cache folder keeps nothing.
  static KeptMatches& OfThisUser();

  // True when the file held valid matches.
  bool valid() const { return !matches_.empty(); }
  const MatchedFont* Find(const MatchKey& key) const;
  void Keep(const MatchKey& key, const MatchedFont& font);
  // Writes the file anew (through a file beside it, renamed), naming the paths as they are now
  // and each match's file; false when it could not.
  bool Write(const std::vector<std::string>& tracked) const;
  // Writes the file where matches were kept since it was read or written, naming fontconfig's
  // current configuration and font folders.
  void WriteChanges();

 private:
  bool Read();

  std::string path_, stamp_;
  std::map<MatchKey, MatchedFont> matches_;
  bool changed_ = false;
};

// fontconfig's version and the environment it reads its configuration by.
std::string FontconfigStamp();

}  // namespace platform

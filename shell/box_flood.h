// Message boxes that would come in floods: one per bad line of a settings file, one per refused
// file of a drop. While a BoxFlood lives, the first few boxes of each kind are shown and the
// rest are counted; when it ends, one more box of each such kind says how many were skipped.
#pragma once

#include <map>
#include <string>

#include "platform/win16.h"

class BoxFlood {
 public:
  static constexpr int kShownOfAKind = 5;

  // skippedFormat words the closing box: "%d" for the count of skipped boxes, then "%s" for
  // the text of the kind's first box, which it may leave out.
  explicit BoxFlood(const char* skippedFormat);
  ~BoxFlood();
  BoxFlood(const BoxFlood&) = delete;
  BoxFlood& operator=(const BoxFlood&) = delete;

  // Shows the box unless kShownOfAKind boxes of its kind were shown already; a skipped box
  // answers IDOK.
  int Show(HWND owner, const char* text, const char* caption, UINT style, const std::string& kind);

 private:
  struct Kind {
    int shown = 0;
    int skipped = 0;
    std::string text, caption;
    UINT style = 0;
    HWND owner = 0;
  };
  std::string skippedFormat_;
  std::map<std::string, Kind> kinds_;
  BoxFlood* outer_;
};

// A message box through the BoxFlood that lives, the text and caption its kind; a plain
// message box when none does.
int ShowBox(HWND owner, const char* text, const char* caption, UINT style);

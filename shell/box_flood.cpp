/*
 * Limits how many message boxes of one kind appear while a BoxFlood lives. Each object remembers
 * the one before it in outer_ and becomes the open one, so they must end in the reverse order of
 * their making.
 */
#include "shell/box_flood.h"

#include <cstdio>

namespace {

BoxFlood* open = nullptr;

}  // namespace

BoxFlood::BoxFlood(const char* skippedFormat) : skippedFormat_(skippedFormat), outer_(open) {
  open = this;
}

BoxFlood::~BoxFlood() {
  // The closing boxes below call MessageBox directly, so an outer BoxFlood does not count them.
  open = outer_;
  for (const auto& [name, kind] : kinds_) {
    if (kind.skipped == 0) continue;
    char text[512];
    std::snprintf(text, sizeof text, skippedFormat_.c_str(), kind.skipped, kind.text.c_str());
    MessageBox(kind.owner, text, kind.caption.c_str(), kind.style);
  }
}

int BoxFlood::Show(HWND owner, const char* text, const char* caption, UINT style,
                   const std::string& kind) {
  Kind& seen = kinds_[kind];
  if (seen.shown == 0) {
    seen.text = text;
    seen.caption = caption;
    seen.style = style;
  }
  seen.owner = owner;
  // Of 8 boxes of a kind, 5 are shown and 3 counted as skipped.
  if (seen.shown >= kShownOfAKind) {
    ++seen.skipped;
    return IDOK;
  }
  ++seen.shown;
  return MessageBox(owner, text, caption, style);
}

int ShowBox(HWND owner, const char* text, const char* caption, UINT style) {
  if (!open) return MessageBox(owner, text, caption, style);
  return open->Show(owner, text, caption, style, std::string(caption) + '\n' + text);
}

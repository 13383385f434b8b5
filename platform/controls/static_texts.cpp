#include "platform/controls/static_texts.h"

#include "platform/layout/mnemonic.h"

namespace platform::controls {

char Label::Mnemonic() const {
  return layout::Mnemonic(text);
}

void Label::Draw(Painter& painter, bool) const {
  if (background) painter.Fill(rect, *background);
  layout::ShownText shown = layout::WithoutMnemonic(text);
  if (wraps) {
    painter.WrappedText(rect, shown.text, color);
    return;
  }
  // A label's text starts at its top, as a line of the template's font.
  PixelRect line = rect;
  line.h = std::min(rect.h, LineHeight(painter.fontSize()));
  painter.Text(line, shown.text, color, rightAligned ? Align::kRight : Align::kLeft,
               shown.underline);
}

void Frame::Draw(Painter& painter, bool) const {
  painter.Outline(rect, colors::kText);
}

}  // namespace platform::controls

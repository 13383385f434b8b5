// A dialog's layout as data: its frame, caption and font, and every control with its id, kind,
// text and rectangle in dialog units (a quarter of the font's average character width across,
// an eighth of its height down).
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform {

enum class ControlKind : uint8_t { Label, Frame, CheckBox, Edit, Button, ListBox };

// Control options, or-ed together.
constexpr UINT kDefaultButton = 0x01;  // Button: pressed by Enter
constexpr UINT kRightAligned = 0x02;   // Label: text to the right edge
constexpr UINT kScrollsAcross = 0x04;  // Edit: scrolls horizontally as the text grows
constexpr UINT kSortedRows = 0x08;     // ListBox: rows kept in alphabetical order
constexpr UINT kNotifies = 0x10;       // ListBox: tells its dialog when the selection changes
constexpr UINT kAutoCheck = 0x20;      // CheckBox: a click toggles it

// Dialog options.
constexpr UINT kModalFrame = 0x01;
constexpr UINT kCaptionBar = 0x02;
constexpr UINT kSystemMenu = 0x04;

// Controls that carry no id of their own (labels, frames) have the id -1.
constexpr int kNoControlId = -1;

// A rectangle in dialog units.
struct UnitRect {
  int16_t x = 0, y = 0, w = 0, h = 0;
};

struct ControlTemplate {
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  const char* text = "";
  UnitRect at;
  UINT options = 0;
};

struct DialogTemplate {
  int id = 0;
  const char* caption = "";
  const char* fontFace = "System";
  int fontPoints = 10;
  UnitRect at;  // from the owner's top-left corner
  UINT options = kModalFrame | kCaptionBar;
  std::vector<ControlTemplate> controls;  // in tab order
};

}  // namespace platform

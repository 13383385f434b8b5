/*
 * Writes a running dialog as one JSON object. The focused window is first matched to a control id,
 * then each control is written in the dialog's order with the rectangle the caller's placeOf gives
 * for it. Captions, control texts and list rows all go through the same escaping, so their content
 * cannot break the JSON around them.
 */
#include "platform/layout/dialog_mark.h"

#include <cstdio>

#include "platform/common/host_text.h"

namespace platform::layout {

std::string JsonText(const std::string& text) {
  std::string json = "\"";
  for (unsigned char c : ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20) {
      // The escape takes six characters and a NUL, which fits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json += static_cast<char>(c);
    }
  }
  return json + "\"";
}

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "label";
    case ControlKind::Frame:
      return "frame";
    case ControlKind::CheckBox:
      return "check";
    case ControlKind::Edit:
      return "edit";
    case ControlKind::Button:
      return "button";
    case ControlKind::ListBox:
      return "list";
  }
  return "";
}

std::string ControlJson(const DialogControl& control, const PixelRect& at) {
  std::string json = "{\"id\": " + std::to_string(control.id) + ", \"kind\": \"" +
                     KindName(control.kind) + "\", \"x\": " + std::to_string(at.x) +
                     ", \"y\": " + std::to_string(at.y) + ", \"w\": " + std::to_string(at.w) +
                     ", \"h\": " + std::to_string(at.h) + ", \"text\": " + JsonText(control.text);
  // The check state is written for check boxes only, and rows with selection for list boxes only,
  // so a reader must expect these keys to be absent elsewhere.
  if (control.kind == ControlKind::CheckBox)
    json += ", \"check\": " + std::to_string(control.check);
  if (control.kind == ControlKind::ListBox) {
    json += ", \"rows\": [";
    for (std::size_t i = 0; i < control.rows.size(); ++i) {
      json += (i ? ", " : "") + JsonText(control.rows[i]);
    }
    json += "], \"selection\": " + std::to_string(control.selection);
  }
  return json + "}";
}

}  // namespace

std::string DialogMark(const RunningDialog& dialog,
                       const std::function<PixelRect(const DialogControl&)>& placeOf) {
  // Stays kNoControlId when the focus is on none of the dialog's controls.
  int focus = kNoControlId;
  for (const DialogControl& control : dialog.controls) {
    if (control.hwnd == dialog.focus) focus = control.id;
  }
  std::string json = "{\"dialog\": " + std::to_string(dialog.resourceId) +
                     ", \"caption\": " + JsonText(dialog.caption) +
                     ", \"focus\": " + std::to_string(focus) + ", \"controls\": [";
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    json += (i ? ", " : "") + ControlJson(dialog.controls[i], placeOf(dialog.controls[i]));
  }
  return json + "]}";
}

}  // namespace platform::layout

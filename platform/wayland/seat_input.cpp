/*
 * Turns the seat's wl_pointer events into mouse messages for bar surfaces and PointerEvents for
 * the program's other surfaces. SeatCapabilities makes the pointer and registers the static
 * handlers, which get the SeatInput back from the listener's data. Enter and Motion store the
 * surface and position that later events use, since a button or wheel event carries neither.
 * Motion waits for Frame, while Button and Axis deliver at once; ToOthers decides whether an event
 * belongs to a bar or elsewhere.
 */
#include "platform/wayland/seat_input.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>
#include <optional>

#include "platform/wayland/bar_surface.h"
#include "relative-pointer-unstable-v1-client-protocol.h"

namespace platform::wayland {

namespace {

// Other buttons give 0, so setting or clearing their flag in Button leaves buttons_ as it was.
WPARAM FlagOf(uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return MK_LBUTTON;
    case BTN_RIGHT:
      return MK_RBUTTON;
    case BTN_MIDDLE:
      return MK_MBUTTON;
    default:
      return 0;
  }
}

SeatInput* Of(void* self) {
  return static_cast<SeatInput*>(self);
}

}  // namespace

SeatInput::SeatInput(wl_seat* seat, zwp_relative_pointer_manager_v1* relative,
                     std::function<BarSurface*(wl_surface*)> find)
    : seat_(seat), relativeManager_(relative), find_(std::move(find)) {}

SeatInput::~SeatInput() {
  if (relative_) zwp_relative_pointer_v1_destroy(relative_);
  if (pointer_) wl_pointer_destroy(pointer_);
}

void SeatInput::SetBlocked(std::function<bool()> blocked,
                           std::function<void()> pressedWhileBlocked) {
  blocked_ = std::move(blocked);
  pressedWhileBlocked_ = std::move(pressedWhileBlocked);
}

// Capabilities may be announced repeatedly: the checks on pointer_ keep a second announcement from
// making a second pointer. When the pointer goes, focus and held buttons are cleared, as no leave
// or release will come from it.
void SeatInput::SeatCapabilities(uint32_t capabilities) {
  bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  if (hasPointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    // Static because libwayland keeps the listener's address instead of copying the table.
    static const wl_pointer_listener kListener{Enter, Leave,      Motion,   Button,       Axis,
                                               Frame, AxisSource, AxisStop, AxisDiscrete, nullptr};
    wl_pointer_add_listener(pointer_, &kListener, this);
    if (relativeManager_) {
      relative_ = zwp_relative_pointer_manager_v1_get_relative_pointer(relativeManager_, pointer_);
      static const zwp_relative_pointer_v1_listener kRelative{RelativeMotion};
      zwp_relative_pointer_v1_add_listener(relative_, &kRelative, this);
    }
  } else if (!hasPointer && pointer_) {
    if (relative_) zwp_relative_pointer_v1_destroy(relative_);
    relative_ = nullptr;
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    focus_ = nullptr;
    buttons_ = 0;
  }
}

WPARAM SeatInput::Keys() const {
  WPARAM keys = buttons_;
  unsigned modifiers = modifiers_ ? modifiers_() : 0;
  if (modifiers & controls::kShift) keys |= MK_SHIFT;
  if (modifiers & controls::kCtrl) keys |= MK_CONTROL;
  return keys;
}

// A surface that find_ knows is a bar's, so the answer is false and the caller goes on to the bar.
// False also comes without a focus or a receiver. Positions lose their fraction: 12.7 becomes 12.
bool SeatInput::ToOthers(controls::PointerEvent::Kind kind, int clicksOrRows) {
  if (!focus_ || find_(focus_) || !others_) return false;
  controls::PointerEvent event{kind, static_cast<int>(x_), static_cast<int>(y_)};
  if (kind == controls::PointerEvent::Kind::kWheel) {
    event.wheel = clicksOrRows;
  } else {
    event.clicks = clicksOrRows;
  }
  others_(focus_, event);
  return true;
}

void SeatInput::Axis(void* self, wl_pointer*, uint32_t, uint32_t axis, int32_t value) {
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
  // A wheel's notch is 10 of the axis's units on the compositors that matter, and a row.
  int rows = static_cast<int>(wl_fixed_to_double(value) / 10);
  // A small turn still scrolls: 25 units give 2 rows, but 4 units truncate to 0 and are raised to
  // 1, or -1 upwards.
  if (rows == 0) rows = value > 0 ? 1 : -1;
  Of(self)->ToOthers(controls::PointerEvent::Kind::kWheel, rows);
}

void SeatInput::Enter(void* self, wl_pointer*, uint32_t, wl_surface* surface, int32_t sx,
                      int32_t sy) {
  SeatInput* input = Of(self);
  input->focus_ = surface;
  input->x_ = wl_fixed_to_double(sx);
  input->y_ = wl_fixed_to_double(sy);
}

void SeatInput::Leave(void* self, wl_pointer*, uint32_t, wl_surface* surface) {
  SeatInput* input = Of(self);
  if (input->focus_ == surface) input->focus_ = nullptr;
}

void SeatInput::Motion(void* self, wl_pointer* pointer, uint32_t, int32_t sx, int32_t sy) {
  SeatInput* input = Of(self);
  input->x_ = wl_fixed_to_double(sx);
  input->y_ = wl_fixed_to_double(sy);
  input->moved_ = true;
  // Before version 5 there are no frames: each event stands alone.
  if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION) Frame(self, pointer);
}

void SeatInput::RelativeMotion(void* self, zwp_relative_pointer_v1*, uint32_t, uint32_t, int32_t dx,
                               int32_t dy, int32_t, int32_t) {
  SeatInput* input = Of(self);
  // Summed unrounded from the last press, so fractions aren't lost: two moves of 3.4 are reported
  // as 3, then 7, not 6.
  input->movedX_ += wl_fixed_to_double(dx);
  input->movedY_ += wl_fixed_to_double(dy);
}

// A motion is delivered at the end of its frame, with the relative motion of the same frame.
void SeatInput::Frame(void* self, wl_pointer*) {
  SeatInput* input = Of(self);
  if (!input->moved_) return;
  input->moved_ = false;
  if (input->ToOthers(controls::PointerEvent::Kind::kMotion, 1)) return;
  BarSurface* bar = input->focus_ ? input->find_(input->focus_) : nullptr;
  if (!bar || (input->blocked_ && input->blocked_())) return;
  std::optional<POINT> moved;
  // Without a held button or relative events the bar gets no movement at all, which differs from a
  // movement of zero.
  if (input->relative_ && input->buttons_) {
    moved = POINT{static_cast<int16_t>(std::lround(input->movedX_)),
                  static_cast<int16_t>(std::lround(input->movedY_))};
  }
  bar->PointerMotion(input->x_, input->y_, input->Keys(), moved);
}

void SeatInput::Button(void* self, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button,
                       uint32_t state) {
  SeatInput* input = Of(self);
  bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  // Button state, serial and movement are updated before any surface is chosen, so they stay right
  // for presses that are blocked or go to another surface.
  WPARAM flag = FlagOf(button);
  if (pressed) {
    input->lastSerial_ = serial;
    input->movedX_ = input->movedY_ = 0;
    input->buttons_ |= flag;
  } else {
    input->buttons_ &= ~flag;
  }
  if (button == BTN_LEFT) {
    constexpr uint32_t kDoubleClickMs = 400;
    if (pressed) {
      // Presses at 1000, 1300 and 1750 ms count 1, 2 and 1 again, the last gap being 450. The
      // unsigned difference stays right when the millisecond clock wraps. A release carries its
      // press's count.
      input->clicks_ = time - input->lastPressMs_ < kDoubleClickMs ? input->clicks_ + 1 : 1;
      input->lastPressMs_ = time;
    }
    using Kind = controls::PointerEvent::Kind;
    if (input->ToOthers(pressed ? Kind::kPress : Kind::kRelease, input->clicks_)) return;
  }
  BarSurface* bar = input->focus_ ? input->find_(input->focus_) : nullptr;
  // The middle button sends no message of its own; it shows only in the key flags of others.
  if (!bar || (button != BTN_LEFT && button != BTN_RIGHT)) return;
  if (input->blocked_ && input->blocked_()) {
    if (pressed && input->pressedWhileBlocked_) input->pressedWhileBlocked_();
    return;
  }
  UINT message = button == BTN_LEFT ? (pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                                    : (pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  // Taken after buttons_ changed: a press carries its own flag, a release no longer does.
  WPARAM keys = input->Keys();
  if (input->barButtons_ && input->barButtons_(*bar, input->x_, input->y_, message, keys)) return;
  bar->PointerButton(input->x_, input->y_, message, keys);
}

}  // namespace platform::wayland

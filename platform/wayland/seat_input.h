// The seat's pointer on the program's own surfaces: presses, releases and moves go to the
// surface under the pointer (the one that had the press, while a button is held), which makes
// them the window's mouse messages. The serial of the latest press is kept: the compositor
// asks for it when the bar hands the focus on to a program it starts. While a button is held
// the pointer's own movement since the press (relative pointer events) is kept too: compositors
// differ in whether the positions on a surface that moves under a held pointer are measured
// from where it is or from where it was at the press.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/controls/input_events.h"
#include "platform/types.h"

struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

namespace platform::wayland {

class BarSurface;

class SeatInput {
 public:
  // `find` answers the own surface behind a wl_surface, or null; `blocked` is true while input
  // is not for the bar (a modal window of the program is up); `pressedWhileBlocked` is told of
  // such a press, to bring that window forward.
  SeatInput(wl_seat* seat, zwp_relative_pointer_manager_v1* relative,
            std::function<BarSurface*(wl_surface*)> find);
  ~SeatInput();
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  void SetBlocked(std::function<bool()> blocked, std::function<void()> pressedWhileBlocked);
  // Where the pointer's events on the program's other surfaces (dialogs, boxes, menus) go, in
  // the surface's pixels; a wheel turn in rows.
  void SetOthers(std::function<void(wl_surface*, const controls::PointerEvent&)> others) {
    others_ = std::move(others);
  }
  // Told first of each button message for a bar (the surface's pixels); true when it took the
  // message (while a menu is open), which then goes no further.
  using BarButton = std::function<bool(BarSurface&, double sx, double sy, UINT message, WPARAM)>;
  void SetBarButtons(BarButton taken) { barButtons_ = std::move(taken); }
  // The keyboard's modifiers now (controls::kShift, kCtrl), which a mouse message carries
  // beside its buttons.
  void SetModifiers(std::function<unsigned()> modifiers) { modifiers_ = std::move(modifiers); }
  void SeatCapabilities(uint32_t capabilities);
  wl_seat* seat() const { return seat_; }
  // The serial of the latest press on the seat, 0 before any.
  uint32_t LastSerial() const { return lastSerial_; }
  // The own surface the pointer is on, or null.
  wl_surface* PointerSurface() const { return focus_; }

 private:
  WPARAM Keys() const;
  // Hands the event to the surface's other owner; false for a bar's surface.
  bool ToOthers(controls::PointerEvent::Kind kind, int clicksOrRows);

  static void Enter(void* self, wl_pointer*, uint32_t serial, wl_surface* surface, int32_t sx,
                    int32_t sy);
  static void Leave(void* self, wl_pointer*, uint32_t serial, wl_surface* surface);
  static void Motion(void* self, wl_pointer*, uint32_t time, int32_t sx, int32_t sy);
  static void Button(void* self, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button,
                     uint32_t state);
  static void Axis(void* self, wl_pointer*, uint32_t time, uint32_t axis, int32_t value);
  static void Frame(void* self, wl_pointer*);
  static void RelativeMotion(void* self, zwp_relative_pointer_v1*, uint32_t, uint32_t, int32_t dx,
                             int32_t dy, int32_t, int32_t);
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}

  wl_seat* seat_;
  wl_pointer* pointer_ = nullptr;
  zwp_relative_pointer_manager_v1* relativeManager_;
  zwp_relative_pointer_v1* relative_ = nullptr;
  double movedX_ = 0, movedY_ = 0;  // the pointer's movement since the last press
  bool moved_ = false;              // a motion waits for the end of its frame
  std::function<BarSurface*(wl_surface*)> find_;
  std::function<bool()> blocked_;
  std::function<void()> pressedWhileBlocked_;
  std::function<void(wl_surface*, const controls::PointerEvent&)> others_;
  std::function<unsigned()> modifiers_;
  BarButton barButtons_;
  wl_surface* focus_ = nullptr;
  double x_ = 0, y_ = 0;
  uint32_t buttons_ = 0;  // the held buttons, as the key-state flags of mouse messages
  uint32_t lastSerial_ = 0;
  uint32_t lastPressMs_ = 0;  // for double clicks on the other surfaces
  int clicks_ = 1;
};

}  // namespace platform::wayland

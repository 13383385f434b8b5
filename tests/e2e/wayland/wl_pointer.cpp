// The end-to-end tests' pointer on a wlroots compositor: a virtual pointer
// (zwlr_virtual_pointer_v1) that moves to absolute places of the output layout and presses and
// releases buttons. Each step has reached the compositor when the next one is sent, and all of
// them when the program answers; "tap" is a click sent whole, the motion and both buttons at
// once, for a click that is timed. Without steps on the command line it reads lines of steps
// from standard input and answers each with "done" once they have reached the compositor (after
// a tap "done MS": when the tap went to the compositor, in milliseconds of CLOCK_MONOTONIC): the
// seat then keeps one pointer device for as long as the program runs.
//
//   pellago_wlpointer --extent W H move X Y press left release left click X Y [right] tap X Y
//   echo "click 100 10" | pellago_wlpointer --extent W H
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device_globals.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

uint32_t ButtonCode(const std::string& name) {
  if (name == "right") return BTN_RIGHT;
  if (name == "middle") return BTN_MIDDLE;
  return BTN_LEFT;
}

int Fail(const char* why) {
  std::fprintf(stderr, "pellago_wlpointer: %s\n", why);
  return 2;
}

class Pointer {
 public:
  Pointer(wl_display* display, zwlr_virtual_pointer_v1* pointer, uint32_t w, uint32_t h)
      : display_(display), pointer_(pointer), w_(w), h_(h) {}

  // Each waits until the compositor has the event, unless told not to.
  void Move(int x, int y, bool wait = true) {
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), static_cast<uint32_t>(x),
                                            static_cast<uint32_t>(y), w_, h_);
    Frame(wait);
  }
  void Button(uint32_t code, bool pressed, bool wait = true) {
    zwlr_virtual_pointer_v1_button(
        pointer_, Now(), code,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    Frame(wait);
  }

 private:
  uint32_t Now() { return time_ += 10; }
  void Frame(bool wait) {
    zwlr_virtual_pointer_v1_frame(pointer_);
    if (wait) {
      wl_display_roundtrip(display_);
    } else {
      wl_display_flush(display_);
    }
  }

  wl_display* display_;
  zwlr_virtual_pointer_v1* pointer_;
  uint32_t w_, h_;
  uint32_t time_ = 1000;
};

double MonotonicMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs the steps; sets tappedAt when one is a tap.
bool Run(Pointer& pointer, const std::vector<std::string>& steps,
         std::optional<double>* tappedAt = nullptr) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    auto next = [&](const char* fallback) {
      return i + 1 < steps.size() ? steps[++i] : std::string(fallback);
    };
    if (step == "move" || step == "click" || step == "tap") {
      int x = std::atoi(next("0").c_str());
      int y = std::atoi(next("0").c_str());
      bool wait = step != "tap";
      if (!wait && tappedAt) *tappedAt = MonotonicMs();
      pointer.Move(x, y, wait);
      if (step != "move") {
        bool named = i + 1 < steps.size() && std::strchr("lrm", steps[i + 1][0]);
        uint32_t button = ButtonCode(named ? steps[++i] : "left");
        pointer.Button(button, true, wait);
        pointer.Button(button, false);
      }
    } else if (step == "press" || step == "release") {
      pointer.Button(ButtonCode(next("left")), step == "press");
    } else {
      Fail(("unknown step " + step).c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], "--extent") != 0) {
    return Fail(
        "usage: --extent W H (move X Y | press B | release B | click X Y [B] | tap X Y [B])...");
  }
  uint32_t w = static_cast<uint32_t>(std::atoi(argv[2]));
  uint32_t h = static_cast<uint32_t>(std::atoi(argv[3]));
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Fail("cannot connect to the Wayland display");
  DeviceGlobals globals = BindDeviceGlobals(display, zwlr_virtual_pointer_manager_v1_interface);
  auto* manager = static_cast<zwlr_virtual_pointer_manager_v1*>(globals.manager);
  if (!manager) return Fail("the compositor offers no zwlr_virtual_pointer_manager_v1");
  Pointer pointer(
      display, zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, globals.seat), w, h);
  bool ok = true;
  if (argc > 4) {
    ok = Run(pointer, std::vector<std::string>(argv + 4, argv + argc));
  } else {
    for (std::string line; std::getline(std::cin, line);) {
      std::istringstream words(line);
      std::vector<std::string> steps;
      for (std::string word; words >> word;) steps.push_back(word);
      std::optional<double> tappedAt;
      if (!Run(pointer, steps, &tappedAt)) {
        std::cout << "failed" << std::endl;
      } else if (tappedAt) {
        std::cout << "done " << std::fixed << *tappedAt << std::endl;
      } else {
        std::cout << "done" << std::endl;
      }
    }
  }
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return ok ? 0 : 2;
}

// The connection to the Wayland compositor and the globals the bar binds: the compositor,
// shared memory, the seat, the layer shell, the outputs (with their places from xdg-output),
// xdg_wm_base for popups and windows, xdg_activation for the programs the bar starts and the
// data device manager for drops and the clipboard, relative pointer motion for drags.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/screen_geometry.h"

struct wl_compositor;
struct wl_data_device_manager;
struct wl_display;
struct wl_interface;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct xdg_activation_v1;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zwp_relative_pointer_manager_v1;

namespace platform::wayland {

class RequestMarks;

// One output of the compositor, in the compositor's logical coordinates.
struct Output {
  uint32_t name = 0;  // the registry's name of the global
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  ScreenRect place;       // from xdg-output; from the mode (over the scale) without it
  std::string connector;  // the compositor's name for it (xdg-output), "" where it tells none
  int scale = 1;          // the output's integer scale
  bool placeKnown = false;
};

class Connection {
 public:
  // Connects to WAYLAND_DISPLAY and reads the globals; null when there is no compositor, with
  // why in `why`.
  static std::unique_ptr<Connection> Open(std::string& why);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // What the native bar needs that the compositor does not offer, "" when nothing is missing.
  std::string Lacking() const;

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  uint32_t compositorVersion() const { return compositorVersion_; }
  wl_shm* shm() const { return shm_; }
  wl_seat* seat() const { return seat_; }
  zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
  uint32_t layerShellVersion() const { return layerShellVersion_; }
  xdg_wm_base* wmBase() const { return wmBase_; }
  xdg_activation_v1* activation() const { return activation_; }
  wl_data_device_manager* dataDeviceManager() const { return dataDevices_; }
  zwp_relative_pointer_manager_v1* relativePointers() const { return relativePointers_; }

  // A global of the first announcement that the connection does not bind itself, bound at the
  // version offered but at most `wanted`; null where the compositor offers none. No round trip.
  void* BindOffered(const wl_interface& interface, uint32_t wanted);

  // How far the compositor has handled the requests sent.
  RequestMarks& marks() { return *marks_; }

  // Waits until the compositor has handled every request sent so far, handling none of its
  // events meanwhile (they wait for the loop).
  void WaitUntilHandled();

  const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }
  // The outputs' places, in the order the compositor announced them.
  Monitors OutputPlaces() const;
  // The output whose place is that rectangle, or the first one; null without outputs.
  Output* OutputAt(const ScreenRect& place) const;
  // Called after an output came, went or changed its place or scale.
  void OnOutputsChanged(std::function<void()> changed) { outputsChanged_ = std::move(changed); }
  // The seat's capabilities changed: the pointer may have come or gone.
  // Told at once of what the seat offers now.
  void OnSeatCapabilities(std::function<void(uint32_t)> changed);
  void SeatCapabilitiesChanged(uint32_t capabilities);

 private:
  Connection() = default;
  void Bind(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  void Forget(uint32_t name);
  void WatchOutput(Output& output);
  void OutputChanged();

  static void Global(void* self, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version);
  static void GlobalRemove(void* self, wl_registry* registry, uint32_t name);

  wl_display* display_ = nullptr;
  std::unique_ptr<RequestMarks> marks_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  uint32_t compositorVersion_ = 0;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  uint32_t layerShellVersion_ = 0;
  xdg_wm_base* wmBase_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  wl_data_device_manager* dataDevices_ = nullptr;
  zxdg_output_manager_v1* outputManager_ = nullptr;
  zwp_relative_pointer_manager_v1* relativePointers_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  struct Offered {
    uint32_t name;
    std::string interface;
    uint32_t version;
  };
  std::vector<Offered> unbound_;  // the other globals, for BindOffered
  std::function<void()> outputsChanged_;
  std::function<void(uint32_t)> seatChanged_;
  uint32_t seatCapabilities_ = 0;
  bool started_ = false;  // the first roundtrips are over: changes are reported from then on

  friend struct OutputEvents;
};

}  // namespace platform::wayland

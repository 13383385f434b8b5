/*
 * Opens the Wayland connection, binds the globals the program uses at capped versions, and keeps
 * the list of outputs with their places and scales. The registry's callbacks lead to Bind and
 * Forget; output events fill in an Output until a done event calls OutputChanged, which passes the
 * news on only once Open has finished. Interfaces that Bind does not take are remembered, so that
 * BindOffered can bind them later. The listeners of one output share a Data record, held as the
 * wl_output's user data and deleted just before that proxy is destroyed.
 */
#include "platform/wayland/connection.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/wayland/request_marks.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform::wayland {

namespace {

// Binds at the lower of the two versions, so 6 offered and 4 wanted gives 4. Asking for more than
// is offered is a protocol error, and going above `wanted` could bring events the listeners have
// no handler for.
template <typename T>
T* BindGlobal(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
              uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// A client that leaves pings unanswered may be taken for hung, so the serial goes straight back.
void Ping(void*, xdg_wm_base* base, uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener{Ping};

}  // namespace

// The events of wl_output and zxdg_output_v1: the place, the mode and the scale of an output.
struct OutputEvents {
  // The mode is kept here and not in the Output because it only serves Done as a substitute for
  // the logical size; a width of 0 means that no current mode has been announced.
  struct Data {
    Connection* connection;
    Output* output;
    int modeW = 0, modeH = 0;
  };

  static void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {}
  static void Mode(void* data, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
    auto* d = static_cast<Data*>(data);
    // An output may also announce modes it is not using, and those must not overwrite the size.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    d->modeW = w;
    d->modeH = h;
  }
  static void Done(void* data, wl_output*) {
    auto* d = static_cast<Data*>(data);
    if (!d->output->xdgOutput && d->modeW > 0) {
      // Without xdg-output the outputs are taken as standing side by side from the left.
      d->output->place.w = d->modeW / d->output->scale;
      d->output->place.h = d->modeH / d->output->scale;
      d->output->placeKnown = true;
    }
    d->connection->OutputChanged();
  }
  static void Scale(void* data, wl_output*, int32_t factor) {
    // Done divides by the scale, so it must not drop below 1.
    static_cast<Data*>(data)->output->scale = std::max(1, factor);
  }
  static void LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    auto* d = static_cast<Data*>(data);
    d->output->place.x = x;
    d->output->place.y = y;
  }
  static void LogicalSize(void* data, zxdg_output_v1*, int32_t w, int32_t h) {
    auto* d = static_cast<Data*>(data);
    d->output->place.w = w;
    d->output->place.h = h;
    // Until a size has come, OutputPlaces and the match in OutputAt pass over the output.
    d->output->placeKnown = true;
  }
  static void XdgDone(void* data, zxdg_output_v1*) {
    // From version 3 the wl_output's done ends each change; before, this one does.
    if (zxdg_output_v1_get_version(static_cast<Data*>(data)->output->xdgOutput) < 3) {
      static_cast<Data*>(data)->connection->OutputChanged();
    }
  }
  static void Name(void* data, zxdg_output_v1*, const char* name) {
    static_cast<Data*>(data)->output->connector = name ? name : "";
  }
  static void Description(void*, zxdg_output_v1*, const char*) {}
};

namespace {

// The two null entries are for events that exist only from wl_output version 4; Bind asks for
// version 3 at most, so they are not called. Raising that cap needs handlers here first.
const wl_output_listener kOutputListener{OutputEvents::Geometry,
                                         OutputEvents::Mode,
                                         OutputEvents::Done,
                                         OutputEvents::Scale,
                                         nullptr,
                                         nullptr};
const zxdg_output_v1_listener kXdgOutputListener{OutputEvents::LogicalPosition,
                                                 OutputEvents::LogicalSize, OutputEvents::XdgDone,
                                                 OutputEvents::Name, OutputEvents::Description};

void SeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
  static_cast<Connection*>(data)->SeatCapabilitiesChanged(capabilities);
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{SeatCapabilities, SeatName};

}  // namespace

std::unique_ptr<Connection> Connection::Open(std::string& why) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    why = "cannot connect to the Wayland display";
    return nullptr;
  }
  // From here on the connection owns the display, so the failed return below disconnects it
  // through the destructor.
  std::unique_ptr<Connection> connection(new Connection);
  connection->display_ = display;
  connection->marks_ = std::make_unique<RequestMarks>(display);
  connection->registry_ = wl_display_get_registry(display);
  static const wl_registry_listener kListener{Global, GlobalRemove};
  wl_registry_add_listener(connection->registry_, &kListener, connection.get());
  // The globals, then the first events of the outputs and the seat.
  if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
    why = "the Wayland display broke the connection";
    return nullptr;
  }
  // Output events during the two roundtrips only fill in the list; the change handler is not
  // called for them.
  connection->started_ = true;
  return connection;
}

// Proxies go before the display, since destroying them needs the connection, and marks_, built on
// the display, goes before it too. The shared Data has to be fetched from the wl_output while that
// still exists.
Connection::~Connection() {
  for (auto& output : outputs_) {
    if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
    delete static_cast<OutputEvents::Data*>(wl_output_get_user_data(output->output));
    wl_output_destroy(output->output);
  }
  if (outputManager_) zxdg_output_manager_v1_destroy(outputManager_);
  if (relativePointers_) zwp_relative_pointer_manager_v1_destroy(relativePointers_);
  if (seat_) wl_seat_destroy(seat_);
  if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
  if (wmBase_) xdg_wm_base_destroy(wmBase_);
  if (activation_) xdg_activation_v1_destroy(activation_);
  if (dataDevices_) wl_data_device_manager_destroy(dataDevices_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  marks_.reset();
  if (display_) wl_display_disconnect(display_);
}

// Checks four interfaces only; other globals may be absent without being named here. With wl_shm
// and the layer shell missing the text is "wl_shm, zwlr_layer_shell_v1", and it is empty when all
// four are there.
std::string Connection::Lacking() const {
  std::vector<std::string> missing;
  if (!compositor_) missing.push_back("wl_compositor");
  if (!shm_) missing.push_back("wl_shm");
  if (!layerShell_) missing.push_back("zwlr_layer_shell_v1");
  if (outputs_.empty()) missing.push_back("wl_output");
  std::string text;
  for (const std::string& name : missing) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void Connection::Global(void* self, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version) {
  static_cast<Connection*>(self)->Bind(registry, name, interface, version);
}

void Connection::GlobalRemove(void* self, wl_registry*, uint32_t name) {
  static_cast<Connection*>(self)->Forget(name);
}

void Connection::Bind(wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) {
  auto is = [interface](const wl_interface& wanted) {
    return std::strcmp(interface, wanted.name) == 0;
  };
  if (is(wl_compositor_interface)) {
    // The cap of 4 stands here and in the bind call; both must stay equal for the recorded version
    // to be the bound one. The same holds for the layer shell.
    compositorVersion_ = std::min(version, 4u);
    compositor_ = BindGlobal<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (is(wl_shm_interface)) {
    shm_ = BindGlobal<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (is(wl_seat_interface) && !seat_) {
    // Only the first seat is bound; a further one fails the condition and ends up in unbound_.
    seat_ = BindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (is(zwlr_layer_shell_v1_interface)) {
    layerShellVersion_ = std::min(version, 4u);
    layerShell_ =
        BindGlobal<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 4);
  } else if (is(xdg_wm_base_interface)) {
    wmBase_ = BindGlobal<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, nullptr);
  } else if (is(xdg_activation_v1_interface)) {
    activation_ =
        BindGlobal<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, version, 1);
  } else if (is(wl_data_device_manager_interface)) {
    dataDevices_ = BindGlobal<wl_data_device_manager>(
        registry, name, &wl_data_device_manager_interface, version, 3);
  } else if (is(zwp_relative_pointer_manager_v1_interface)) {
    relativePointers_ = BindGlobal<zwp_relative_pointer_manager_v1>(
        registry, name, &zwp_relative_pointer_manager_v1_interface, version, 1);
  } else if (is(zxdg_output_manager_v1_interface)) {
    outputManager_ = BindGlobal<zxdg_output_manager_v1>(
        registry, name, &zxdg_output_manager_v1_interface, version, 3);
    // Globals come in no fixed order: outputs bound before the manager get their xdg_output here,
    // later ones when they are bound themselves.
    for (auto& output : outputs_) WatchOutput(*output);
  } else if (is(wl_output_interface)) {
    auto output = std::make_unique<Output>();
    output->name = name;
    output->output = BindGlobal<wl_output>(registry, name, &wl_output_interface, version, 3);
    // The listener has to be added before WatchOutput, which takes the Data from the wl_output's
    // user data. Data may keep the plain pointer because the Output is on the heap and stays put
    // when its owner moves into the list.
    wl_output_add_listener(output->output, &kOutputListener,
                           new OutputEvents::Data{this, output.get()});
    WatchOutput(*output);
    outputs_.push_back(std::move(output));
  } else {
    unbound_.push_back(Offered{name, interface, version});
  }
}

// Finds only what Bind left in unbound_, and gives null otherwise. The entry stays in the list, so
// another call binds another object; the caller has to destroy what it gets.
void* Connection::BindOffered(const wl_interface& interface, uint32_t wanted) {
  for (const Offered& offered : unbound_) {
    if (offered.interface == interface.name) {
      return wl_registry_bind(registry_, offered.name, &interface,
                              std::min(offered.version, wanted));
    }
  }
  return nullptr;
}

void Connection::WatchOutput(Output& output) {
  // Does nothing until the manager is known, nor a second time for the same output, so Bind can
  // call it from both places.
  if (!outputManager_ || output.xdgOutput) return;
  output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(outputManager_, output.output);
  zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener,
                              wl_output_get_user_data(output.output));
}

// Acts on remembered offers and on outputs. The name of any other global matches neither, and its
// proxy is kept until the destructor.
void Connection::Forget(uint32_t name) {
  std::erase_if(unbound_, [name](const Offered& offered) { return offered.name == name; });
  auto found = std::find_if(outputs_.begin(), outputs_.end(),
                            [name](const auto& output) { return output->name == name; });
  if (found == outputs_.end()) return;
  Output& output = **found;
  if (output.xdgOutput) zxdg_output_v1_destroy(output.xdgOutput);
  delete static_cast<OutputEvents::Data*>(wl_output_get_user_data(output.output));
  wl_output_destroy(output.output);
  // This frees the Output, so pointers to it from OutputAt end here. The handler is called
  // afterwards and finds only the remaining outputs.
  outputs_.erase(found);
  OutputChanged();
}

void Connection::OnSeatCapabilities(std::function<void(uint32_t)> changed) {
  seatChanged_ = std::move(changed);
  // The seat's capabilities usually arrive while Open runs, before a handler can be set, so the
  // last known value is handed over at once.
  if (seatChanged_) seatChanged_(seatCapabilities_);
}

void Connection::SeatCapabilitiesChanged(uint32_t capabilities) {
  seatCapabilities_ = capabilities;
  if (seatChanged_) seatChanged_(capabilities);
}

void Connection::OutputChanged() {
  if (started_ && outputsChanged_) outputsChanged_();
}

void Connection::WaitUntilHandled() {
  // The roundtrip waits on a queue of its own, so events for the other objects are not dispatched
  // meanwhile: they stay queued, and no listener runs inside this call.
  wl_event_queue* queue = wl_display_create_queue(display_);
  wl_display_roundtrip_queue(display_, queue);
  wl_event_queue_destroy(queue);
}

Monitors Connection::OutputPlaces() const {
  Monitors places;
  for (const auto& output : outputs_) {
    if (output->placeKnown) places.push_back(output->place);
  }
  return places;
}

// Looks for an exactly equal place, as OutputPlaces gives them out. Where none matches, as after a
// change of the outputs, the first output serves instead, even one without a known place; null
// comes back only when there are no outputs.
Output* Connection::OutputAt(const ScreenRect& place) const {
  for (const auto& output : outputs_) {
    if (output->placeKnown && output->place == place) return output.get();
  }
  return outputs_.empty() ? nullptr : outputs_.front().get();
}

}  // namespace platform::wayland

#include "platform/wayland/activation.h"

#include <wayland-client.h>

#include "platform/wayland/connection.h"
#include "platform/wayland/seat_input.h"
#include "xdg-activation-v1-client-protocol.h"

namespace platform::wayland {

namespace {

struct Answer {
  std::string token;
  bool done = false;
};

void Done(void* data, xdg_activation_token_v1*, const char* token) {
  auto* answer = static_cast<Answer*>(data);
  answer->token = token ? token : "";
  answer->done = true;
}

}  // namespace

std::string ActivationToken(Connection& connection, const SeatInput* seat, wl_surface* surface) {
  if (!connection.activation()) return "";
  // The answer comes on a queue of its own: the bar may be inside the handling of the press
  // that starts the program, and the other events wait for the loop.
  wl_event_queue* queue = wl_display_create_queue(connection.display());
  auto* activation =
      static_cast<xdg_activation_v1*>(wl_proxy_create_wrapper(connection.activation()));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(activation), queue);
  xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
  wl_proxy_wrapper_destroy(activation);
  Answer answer;
  static const xdg_activation_token_v1_listener kListener{Done};
  xdg_activation_token_v1_add_listener(request, &kListener, &answer);
  if (seat && seat->LastSerial()) {
    xdg_activation_token_v1_set_serial(request, seat->LastSerial(), seat->seat());
  }
  if (surface) xdg_activation_token_v1_set_surface(request, surface);
  xdg_activation_token_v1_commit(request);
  for (int round = 0; round < 4 && !answer.done; ++round) {
    if (wl_display_roundtrip_queue(connection.display(), queue) < 0) break;
  }
  xdg_activation_token_v1_destroy(request);
  wl_event_queue_destroy(queue);
  return answer.token;
}

}  // namespace platform::wayland

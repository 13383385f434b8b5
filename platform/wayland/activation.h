// Focus handed on to the programs the bar starts (xdg_activation_v1): a token asked for with
// the latest press on the bar, which the program hands back to the compositor when it opens
// its window, so that it opens in front.
#pragma once

#include <cstdint>
#include <string>

struct wl_surface;

namespace platform::wayland {

class Connection;
class SeatInput;

// The token for a program started now, "" when the compositor offers no activation or gives
// none. Waits for the compositor's answer (a round trip).
std::string ActivationToken(Connection& connection, const SeatInput* seat, wl_surface* surface);

}  // namespace platform::wayland

/*
 * Keeps an exclusive zone on the edge of the output that the shown window touches. Update compares
 * the new edge and depth with what is reserved, and then does nothing, changes the zone of the
 * existing layer surface or builds a new one. A new surface is first committed without a buffer;
 * the compositor answers with Configure, which attaches the pixel. Release returns everything to
 * the empty state, from which the next Update can start again.
 */
#include "platform/wayland/edge_strip.h"

#include <wayland-client.h>

#include <cstring>

#include "platform/wayland/connection.h"
#include "platform/wayland/shm_buffer.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace platform::wayland {

EdgeStrip::EdgeStrip(Connection& connection) : connection_(connection) {}

EdgeStrip::~EdgeStrip() {
  Release();
}

void EdgeStrip::Release() {
  // The layer role goes before the wl_surface it was given to.
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (surface_) wl_surface_destroy(surface_);
  layer_ = nullptr;
  surface_ = nullptr;
  pixel_.reset();
  output_ = nullptr;
  reserved_.reset();
}

void EdgeStrip::Update(Output* output, const ScreenRect& shown, const Monitors& monitors) {
  std::optional<EdgeTouch> touch = TouchedEdge(shown, monitors);
  int depth = touch ? touch->Depth(shown) : 0;
  // Reserved() still measures with the old shown_, so this compares the old depth with the new
  // one. Only then may shown_ be replaced.
  if (output == output_ && touch.has_value() == reserved_.has_value() &&
      (!touch || (touch->edge == reserved_->edge && depth == Reserved()))) {
    shown_ = shown;
    return;  // a drag along the edge changes nothing
  }
  // A change of depth alone keeps the surface; another output or edge needs a new one, as a layer
  // surface is bound to its output at creation.
  bool sameSurface =
      layer_ && output == output_ && touch && reserved_ && touch->edge == reserved_->edge;
  if (!sameSurface) Release();
  shown_ = shown;
  if (!touch || !output) return;
  reserved_ = touch;
  output_ = output;
  if (!sameSurface) {
    surface_ = wl_compositor_create_surface(connection_.compositor());
    // An empty region lets the pointer through to whatever lies below; leaving the region unset
    // would take input on the whole surface.
    wl_region* none = wl_compositor_create_region(connection_.compositor());
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
    layer_ =
        zwlr_layer_shell_v1_get_layer_surface(connection_.layerShell(), surface_, output->output,
                                              ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, "pellago-edge");
    static const zwlr_layer_surface_v1_listener kListener{Configure, Closed};
    zwlr_layer_surface_v1_add_listener(layer_, &kListener, this);
    uint32_t edge = touch->edge == Edge::kTop ? ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP
                                              : ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
    zwlr_layer_surface_v1_set_anchor(
        layer_, edge | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Width 0 leaves the width to the compositor, which the protocol allows only with both the
    // left and right anchors set.
    zwlr_layer_surface_v1_set_size(layer_, 0, 1);
  }
  // The zone is pending state until the commit, for a kept surface as well as for a new one.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, depth);
  wl_surface_commit(surface_);
}

void EdgeStrip::Configure(void* self, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                          uint32_t) {
  auto* strip = static_cast<EdgeStrip*>(self);
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  // The pixel is made once, at the first configure; later ones are only acknowledged and
  // committed.
  if (!strip->pixel_) {
    strip->pixel_ = ShmBuffer::Create(strip->connection_.shm(), 1, 1);
    if (!strip->pixel_) return;
    std::memset(strip->pixel_->pixels(), 0, 4);  // transparent
    wl_surface_attach(strip->surface_, strip->pixel_->buffer(), 0, 0);
    wl_surface_damage(strip->surface_, 0, 0, 1, 1);
  }
  wl_surface_commit(strip->surface_);
}

void EdgeStrip::Closed(void* self, zwlr_layer_surface_v1*) {
  // The output went; the bar reserves again where it is placed next.
  static_cast<EdgeStrip*>(self)->Release();
}

}  // namespace platform::wayland

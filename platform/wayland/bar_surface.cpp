/*
 * Shows the bar as a Wayland layer surface and turns pointer events on it into window messages.
 * MoveTo picks the output, sizes the canvas and makes or moves the layer; after the compositor's
 * first configure, PaintAndPresent lets the window paint its invalid area and copies the changes
 * into a shared memory buffer. Three units are in play: the window's logic units, surface units
 * (times place_.scale) and canvas pixels (times outputScale_ as well). Hiding the bar or changing
 * its output discards the surface, and the next one has to be configured before anything is
 * presented.
 */
#include "platform/wayland/bar_surface.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/common/scale.h"
#include "platform/desktop_state.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/edge_strip.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace platform::wayland {

namespace {

int16_t Word(int value) {
  return static_cast<int16_t>(value);
}

uint32_t LayerFor(bool topmost) {
  return topmost ? ZWLR_LAYER_SHELL_V1_LAYER_TOP : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
}

}  // namespace

// MoveTo comes last because it needs the surface, the buffers and the edge strip. A width or
// height below 1 is raised to 1, so the first canvas is not empty.
BarSurface::BarSurface(Connection& connection, HWND hwnd, const WindowCreation& creation, int scale)
    : connection_(connection),
      hwnd_(hwnd),
      title_(creation.title),
      background_(creation.background),
      topmost_((creation.exStyle & WS_EX_TOPMOST) != 0),
      surface_(wl_compositor_create_surface(connection.compositor())),
      buffers_(connection, BufferTurns::Way::kReplaced),
      edge_(std::make_unique<EdgeStrip>(connection)) {
  MoveTo(
      WindowPlace{creation.x, creation.y, std::max(1, creation.w), std::max(1, creation.h), scale});
}

// The layer role has to go before its wl_surface. DestroyLayer puts a fresh surface in place of
// the one it destroys, so the last line frees either that one or, if there was no layer, the
// original.
BarSurface::~BarSurface() {
  edge_.reset();
  DestroyLayer();
  buffers_.Reset();
  wl_surface_destroy(surface_);
}

int BarSurface::Reserved() const {
  return edge_->Reserved();
}

bool BarSurface::ReservedAtTop() const {
  return edge_->AtTop();
}

// Canvas pixels per logic unit: scale 2 on an output of scale 2 gives 4, so a bar 100 units wide
// has a canvas 400 pixels wide.
int BarSurface::Factor() const {
  return place_.scale * outputScale_;
}

// Without an output nothing is made; a later MoveTo that finds one tries again.
void BarSurface::CreateLayer() {
  if (!output_ || layer_) return;
  layerTop_ = topmost_ || menuOpen_;
  layer_ = zwlr_layer_shell_v1_get_layer_surface(connection_.layerShell(), surface_,
                                                 output_->output, LayerFor(layerTop_), "pellago");
  static const zwlr_layer_surface_v1_listener kListener{LayerConfigure, LayerClosed};
  zwlr_layer_surface_v1_add_listener(layer_, &kListener, this);
  // Anchored to the top left corner, the layer takes its top and left margins as a position, which
  // Configure relies on.
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // Placed on the whole output, whatever other surfaces reserve.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  keyboard_ = menuOpen_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, keyboard_);
  // Configure commits the surface without a buffer, which asks the compositor for its first
  // configure. A buffer attached before that is a protocol error, so presenting waits for this
  // flag.
  configured_ = false;
  Configure();
}

void BarSurface::TakeKeyboard(bool take) {
  menuOpen_ = take;
  ApplyKeyboard();
}

// The keyboard interactivity and the layer for what is going on, committed where they change.
// Outside its menus the bar never takes the keyboard (see the README on the modifiers of a
// click). A menu holds it, from the top layer: sway gives the keyboard to no surface of the
// bottom layer, however it asks, and draws the bar over the windows while its menu is open.
void BarSurface::ApplyKeyboard() {
  // With no layer the wish is not lost: CreateLayer reads menuOpen_ when it makes one.
  if (!layer_) return;
  uint32_t keyboard = menuOpen_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE;
  bool top = topmost_ || menuOpen_;
  bool changed = keyboard != keyboard_;
  keyboard_ = keyboard;
  // Changing the layer of a living surface came with version 2 of the protocol; on version 1 only
  // the keyboard setting changes here.
  if (top != layerTop_ && connection_.layerShellVersion() >= 2) {
    zwlr_layer_surface_v1_set_layer(layer_, LayerFor(top));
    layerTop_ = top;
    changed = true;
  }
  if (changed) zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, keyboard_);
  if (changed) wl_surface_commit(surface_);
}

void BarSurface::DestroyLayer() {
  if (!layer_) return;
  zwlr_layer_surface_v1_destroy(layer_);
  layer_ = nullptr;
  configured_ = false;
  // Shown again, the bar is a new surface, without a buffer.
  wl_surface_destroy(surface_);
  surface_ = wl_compositor_create_surface(connection_.compositor());
  // A new surface starts at buffer scale 1, so Present must see a difference and send the scale
  // again.
  bufferScale_ = 1;
  buffers_.Reset();
  // These boxes can go, because the first configure of the next layer marks the whole canvas as
  // changed.
  unsent_.clear();
}

// The layer's size and margins for where the surface stands now, committed.
void BarSurface::Configure() {
  if (!layer_) return;
  zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(shown_.w),
                                 static_cast<uint32_t>(shown_.h));
  // Margins count from the output's corner while shown_ is in desktop coordinates: x 2000 on an
  // output that begins at 1920 gives a left margin of 80.
  zwlr_layer_surface_v1_set_margin(layer_, shown_.y - output_->place.y, 0, 0,
                                   shown_.x - output_->place.x);
  wl_surface_commit(surface_);
}

void BarSurface::Show(bool visible) {
  if (visible == visible_) return;
  // Set before MoveTo, which makes no layer while the bar is hidden.
  visible_ = visible;
  if (visible) {
    MoveTo(place_);
  } else {
    edge_->Update(nullptr, shown_, {});
    DestroyLayer();
  }
}

void BarSurface::SetTopmost(bool topmost) {
  if (topmost == topmost_) return;
  topmost_ = topmost;
  if (!layer_) return;
  if (connection_.layerShellVersion() >= 2) {
    ApplyKeyboard();
  } else {
    // Version 1 cannot move a surface between layers, so a new one is made in the right layer.
    DestroyLayer();
    CreateLayer();
  }
}

// place_ keeps the place asked for and shown_ the reachable one derived from it. Placing again
// from place_ can thus bring the bar back to where it was wanted once the monitors allow it.
void BarSurface::MoveTo(const WindowPlace& place) {
  place_ = place;
  Monitors monitors = connection_.OutputPlaces();
  shown_ = Reachable(place_.Asked(), monitors);
  const ScreenRect* monitor = MonitorHolding(shown_, monitors);
  if (!monitor) monitor = NearestMonitor(shown_, monitors);
  Output* output = monitor ? connection_.OutputAt(*monitor) : connection_.OutputAt({});
  if (output != output_ || (output && output->scale != outputScale_)) {
    // A layer surface stays on the output it was made for.
    DestroyLayer();
    output_ = output;
    outputScale_ = output ? output->scale : 1;
  }
  // Runs for a hidden bar too, so that there is a canvas to draw on before it is shown.
  EnsureCanvas();
  if (!visible_) return;
  if (layer_) {
    Configure();
  } else {
    CreateLayer();
  }
  edge_->Update(output_, shown_, monitors);
}

void BarSurface::EnsureCanvas() {
  int factor = Factor();
  int w = place_.w * factor, h = place_.h * factor;
  // An equal size keeps the canvas and its drawing, so a plain move needs no repaint.
  if (canvas_ && canvas_->width() == w && canvas_->height() == h) return;
  canvas_ = std::make_unique<Canvas>(w, h, background_);
  // The old boxes were measured on the old canvas and could lie outside the new one.
  unsent_.clear();
  Invalidate(nullptr);
}

// Keeps one bounding rectangle in logic units, not a list: (0,0,10,10) and (90,0,100,10) become
// (0,0,100,10), and the gap is repainted too. A null rect means the whole window.
void BarSurface::Invalidate(const RECT* rect) {
  RECT whole{0, 0, Word(place_.w), Word(place_.h)};
  RECT wanted = rect ? *rect : whole;
  if (!invalid_) {
    invalid_ = wanted;
    return;
  }
  invalid_->left = std::min(invalid_->left, wanted.left);
  invalid_->top = std::min(invalid_->top, wanted.top);
  invalid_->right = std::max(invalid_->right, wanted.right);
  invalid_->bottom = std::max(invalid_->bottom, wanted.bottom);
}

void BarSurface::PaintAndPresent() {
  if (!visible_ || !configured_ || !canvas_) return;
  if (invalid_ && hwnd_) {
    RECT area = ScaledRect(*invalid_, Factor());
    // Cleared before the message goes out, so that an Invalidate made while painting is kept for
    // the next round.
    invalid_.reset();
    canvas_->ClipTo(
        ScreenRect{area.left, area.top, area.right - area.left, area.bottom - area.top});
    painting_ = true;
    Deliver(hwnd_, WM_PAINT, 0, 0);
    painting_ = false;
    if (canvas_) canvas_->ClipTo(std::nullopt);
  }
  // Called even when nothing was invalid: there may be drawing done outside WM_PAINT, or boxes
  // left over from a round without a free buffer.
  Present();
}

void BarSurface::Present() {
  if (!configured_ || !canvas_) return;
  std::vector<ScreenRect> changed = canvas_->TakeChanges();
  for (const ScreenRect& box : changed) buffers_.Outdate(box);
  // Recorded before a buffer is sought, so a return without one loses no change; the boxes wait in
  // unsent_ for the next call.
  unsent_.insert(unsent_.end(), changed.begin(), changed.end());
  if (unsent_.empty()) return;
  // Where the compositor may still read both areas, its answer brings the next round.
  ShmBuffer* free = buffers_.Writable(canvas_->width(), canvas_->height());
  if (!free) return;
  // Only what the area lacks is copied into it: the clock, when only the clock changed.
  if (std::optional<ScreenRect> outdated = free->TakeOutdated()) {
    std::size_t stride = free->stride(), bytes = static_cast<std::size_t>(outdated->w) * 4;
    for (int y = outdated->y; y < outdated->Bottom(); ++y) {
      // Four bytes a pixel: with a stride of 400, x 10 on row 2 starts at 2 * 400 + 40 = 840. The
      // same offset serves both sides, so the canvas and the buffer must have equal strides.
      std::size_t at = y * stride + static_cast<std::size_t>(outdated->x) * 4;
      std::memcpy(free->pixels() + at, canvas_->pixels() + at, bytes);
    }
  }
  // The scale stays with the surface from commit to commit.
  if (bufferScale_ != outputScale_) wl_surface_set_buffer_scale(surface_, outputScale_);
  bufferScale_ = outputScale_;
  buffers_.Attach(surface_);
  // The exchange empties unsent_ at once, while the loop runs over the list it held.
  for (const ScreenRect& box : std::exchange(unsent_, {})) {
    if (connection_.compositorVersion() >= 4) {
      wl_surface_damage_buffer(surface_, box.x, box.y, box.w, box.h);
    } else {
      // Older compositors take damage in surface units, so the box is rounded outwards. At scale
      // 2, x 1 and w 2 become x 0 and w 3 / 2 + 1 = 2, covering pixels 0 to 3; without the extra
      // unit pixel 2 would be missed.
      wl_surface_damage(surface_, box.x / outputScale_, box.y / outputScale_,
                        (box.w + outputScale_ - 1) / outputScale_ + 1,
                        (box.h + outputScale_ - 1) / outputScale_ + 1);
    }
  }
  buffers_.Commit(surface_);
  presented_ = true;
  frames_.Stamp();
}

// Each configure is acknowledged, but the size it offers is ignored: the bar keeps the size it
// asked for.
void BarSurface::LayerConfigure(void* self, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                                uint32_t) {
  auto* bar = static_cast<BarSurface*>(self);
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  if (!bar->configured_) {
    bar->configured_ = true;
    // A surface mapped anew shows all of the canvas.
    if (bar->canvas_) bar->canvas_->MarkAllChanged();
  }
}

void BarSurface::LayerClosed(void* self, zwlr_layer_surface_v1*) {
  // The compositor took the surface away (its output went): it is made again where the place
  // is reachable now.
  auto* bar = static_cast<BarSurface*>(self);
  bar->DestroyLayer();
  // Forgotten so that MoveTo treats whichever output it finds next as a new one.
  bar->output_ = nullptr;
  bar->PlaceAgain();
}

// Rounds down rather than towards zero, so a pointer at -0.5, just outside the surface, gives -1
// and not 0. During a drag the position is worked out on the desktop instead, since the surface
// itself moves under the pointer.
POINT BarSurface::LogicPosition(double sx, double sy, std::optional<POINT> moved) const {
  int x = static_cast<int>(std::floor(sx)), y = static_cast<int>(std::floor(sy));
  if (dragged_) {
    POINT pointer{Word(shown_.x + x), Word(shown_.y + y)};
    if (moved) {
      // Measured from the press, this does not depend on where the surface is now: shown at 500,
      // pressed at 10 and moved by 30 gives 540.
      pointer = POINT{Word(pressShown_.x + press_.pressScreen.x + moved->x),
                      Word(pressShown_.y + press_.pressScreen.y + moved->y)};
    }
    return DragPosition(press_, pointer, place_, connection_.OutputPlaces());
  }
  return POINT{Word(LogicOffset(x, place_.scale)), Word(LogicOffset(y, place_.scale))};
}

void BarSurface::PointerMotion(double sx, double sy, WPARAM keys, std::optional<POINT> moved) {
  POINT at = LogicPosition(sx, sy, moved);
  Deliver(hwnd_, WM_MOUSEMOVE, keys, MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void BarSurface::PointerButton(double sx, double sy, UINT message, WPARAM keys) {
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    presses_.Stamp();
    // Cleared before LogicPosition is called, so that the press is measured on the surface and not
    // as part of an earlier drag.
    dragged_ = false;
    press_.pressScreen =
        POINT{Word(static_cast<int>(std::floor(sx))), Word(static_cast<int>(std::floor(sy)))};
    press_.pressLogic = LogicPosition(sx, sy, std::nullopt);
    // The surface's place at the press is kept because shown_ changes as the bar is dragged.
    pressShown_ = ScreenPoint{shown_.x, shown_.y};
    lastPress_ = {message, keys};
  }
  // A release leaves dragged_ as it is, so one that ends a drag is measured in the same way as the
  // drag's moves.
  POINT at = LogicPosition(sx, sy, std::nullopt);
  Deliver(hwnd_, message, keys, MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

}  // namespace platform::wayland

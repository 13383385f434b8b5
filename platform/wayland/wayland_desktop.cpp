#include "platform/wayland/wayland_desktop.h"

#include <malloc.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/common/font_setup.h"
#include "platform/common/scale.h"
#include "platform/common/sound.h"
#include "platform/desktop_state.h"
#include "platform/fonts/font_match.h"
#include "platform/wayland/activation.h"
#include "platform/wayland/bar_surface.h"
#include "platform/wayland/canvas.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/data_device.h"
#include "platform/wayland/end_signals.h"
#include "platform/wayland/foreign_toplevels.h"
#include "platform/wayland/keyboard.h"
#include "platform/wayland/seat_input.h"
#include "platform/wayland/single_instance.h"
#include "platform/wayland/sway_desktops.h"
#include "platform/wayland/test_hooks.h"
#include "platform/wayland/timers.h"

namespace platform::wayland {

namespace {

WaylandDesktop* installed = nullptr;
bool lostDisplay = false;

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Box(const ScreenRect& box) {
  return "[" + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " + std::to_string(box.w) +
         ", " + std::to_string(box.h) + "]";
}

}  // namespace

std::unique_ptr<Connection> OpenNative(std::string& why) {
  // One heap for every thread: fontconfig's set-up on its thread would leave an arena of its
  // own behind, mostly free.
  mallopt(M_ARENA_MAX, 1);
  // Beside the connection and what comes after it until the first text; should the bar run on
  // X11 after all, Xft takes the same configuration. None where the font matches of an earlier
  // run are still valid (kept_matches.h): a start that needs no other sets no fontconfig up.
  if (!KeptMatchesValid()) StartFontSetup();
  std::unique_ptr<Connection> connection = Connection::Open(why);
  if (!connection) return nullptr;
  std::string lacking = connection->Lacking();
  if (!lacking.empty()) {
    why = "the Wayland compositor offers no " + lacking;
    return nullptr;
  }
  return connection;
}

void Install(std::unique_ptr<Connection> connection) {
  // A write to a compositor that is gone then fails, and the loop ends, instead of the signal
  // ending the program before it could save.
  std::signal(SIGPIPE, SIG_IGN);
  InstallBackend(std::make_unique<WaylandDesktop>(std::move(connection)));
  if (!CatchEndSignals()) std::fputs("pellago: cannot watch for the signals that end it\n", stderr);
}

bool LostDisplay() {
  return lostDisplay;
}

WaylandDesktop& Desktop() {
  return *installed;
}

WaylandDesktop::WaylandDesktop(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)),
      timers_(std::make_unique<Timers>()),
      bitmaps_(std::make_unique<BitmapImages>()),
      sound_(std::make_unique<Sound>()),
      instance_(std::make_unique<SingleInstance>()),
      hooks_(std::make_unique<TestHooks>()) {
  installed = this;
  std::optional<int> setting = ScaleSettingFromEnvironment("the output's scale decides");
  scale_ = setting.value_or(1);
  SetDisplayScale(scale_);
  if (connection_->seat()) {
    seat_ = std::make_unique<SeatInput>(connection_->seat(), connection_->relativePointers(),
                                        [this](wl_surface* surface) { return OwnOf(surface); });
    StartInput();
  }
  connection_->OnOutputsChanged([this] { OutputsChanged(); });
  toplevels_ = std::make_unique<ForeignToplevels>(*connection_);
}

WaylandDesktop::~WaylandDesktop() {
  own_.clear();
  sway_.reset();
  swayBefore_.reset();
  toplevels_.reset();
  data_.reset();
  keyboard_.reset();
  seat_.reset();
  bitmaps_.reset();
  if (installed == this) installed = nullptr;
}

BarSurface* WaylandDesktop::Own(HWND hwnd) const {
  auto found = own_.find(hwnd);
  return found == own_.end() ? nullptr : found->second.get();
}

BarSurface* WaylandDesktop::OwnOf(wl_surface* surface) const {
  for (const auto& [hwnd, bar] : own_) {
    if (bar->Surface() == surface) return bar.get();
  }
  return nullptr;
}

// ---- Windows -----------------------------------------------------------------------------

HWND WaylandDesktop::CreateOwnWindow(const WindowCreation& creation) {
  HWND hwnd = state().windows.Add(WindowSlot{creation.target, 0, creation.background});
  if (!hwnd) return 0;
  own_[hwnd] = std::make_unique<BarSurface>(*connection_, hwnd, creation, scale_);
  if (creation.acceptsFiles) acceptsFiles_.insert(hwnd);
  if (creation.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

void WaylandDesktop::DestroyOwnWindow(HWND hwnd) {
  auto found = own_.find(hwnd);
  if (found == own_.end()) return;
  timers_->KillAll(hwnd);
  acceptsFiles_.erase(hwnd);
  std::replace(drawing_.begin(), drawing_.end(), found->second.get(),
               static_cast<BarSurface*>(nullptr));
  own_.erase(found);
  wl_display_flush(connection_->display());
}

void WaylandDesktop::ShowWindow(HWND hwnd, int cmdShow) {
  if (BarSurface* bar = Own(hwnd)) {
    bar->Show(cmdShow != SW_HIDE);
  } else {
    toplevels_->Show(hwnd, cmdShow);
  }
}

void WaylandDesktop::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h,
                                  UINT flags) {
  BarSurface* bar = Own(hwnd);
  if (!bar) return;
  bar->MoveTo(bar->Place().Moved(x, y, w, h, flags));
  if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    bar->SetTopmost(insertAfter == HWND_TOPMOST);
  }
  wl_display_flush(connection_->display());
}

bool WaylandDesktop::GetWindowRect(HWND hwnd, RECT& rect) {
  BarSurface* bar = Own(hwnd);
  if (!bar) return false;
  rect = bar->Place().LogicRect();
  return true;
}

void WaylandDesktop::SetWindowText(HWND hwnd, const std::string& text) {
  if (BarSurface* bar = Own(hwnd)) bar->SetTitle(text);
}

void WaylandDesktop::Invalidate(HWND hwnd, const RECT* rect, bool) {
  if (BarSurface* bar = Own(hwnd)) bar->Invalidate(rect);
}

void WaylandDesktop::ClipCursor(const RECT* rect) {
  // The compositor keeps the pointer where it is; what matters is that the logic drags the
  // window by it.
  for (const auto& [hwnd, bar] : own_) {
    bar->SetDragged(rect && bar->Visible() && Overlap(bar->Place().LogicRect(), *rect));
  }
}

// ---- Drawing -----------------------------------------------------------------------------

void WaylandDesktop::BeginDrawing(HWND hwnd) {
  drawing_.push_back(Own(hwnd));
}

void WaylandDesktop::EndDrawing(HWND) {
  if (drawing_.empty()) return;
  BarSurface* bar = drawing_.back();
  drawing_.pop_back();
  // Drawn outside a paint (a screen switch redraws its buttons so): shown at once, as the logic
  // expects of such drawing, not only at the loop's next turn, after whatever else the handler
  // still waits for.
  if (bar && !bar->Painting() && drawing_.empty()) {
    bar->Present();
    wl_display_flush(connection_->display());
  }
}

BarSurface* WaylandDesktop::Drawable(HWND hwnd) const {
  if (drawing_.empty()) return nullptr;
  BarSurface* bar = drawing_.back();
  return bar && bar->Handle() == hwnd && bar->Drawing() ? bar : nullptr;
}

void WaylandDesktop::FillRect(HWND hwnd, const RECT& rect, COLORREF color) {
  if (BarSurface* bar = Drawable(hwnd)) bar->Drawing()->Fill(rect, color, bar->Factor());
}

void WaylandDesktop::Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle,
                          const Bitmap& bitmap, int srcX, int srcY) {
  if (BarSurface* bar = Drawable(hwnd)) {
    bar->Drawing()->Blit(*bitmaps_, x, y, w, h, handle, bitmap, srcX, srcY, bar->Factor());
  }
}

void WaylandDesktop::ForgetBitmap(HBITMAP handle) {
  bitmaps_->Forget(handle);
}

void WaylandDesktop::DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format,
                              const Font* font, COLORREF color, bool) {
  if (BarSurface* bar = Drawable(hwnd)) {
    bar->Drawing()->Text(text, rect, format, font, color, bar->Factor());
  }
}

// ---- Beeps and sounds ------------------------------------------------------------------

void WaylandDesktop::MessageBeep(UINT type) {
  sound_->Beep(type);  // Wayland has no bell of its own
}

bool WaylandDesktop::PlaySound(const std::string& hostPath, UINT) {
  return sound_->Play(hostPath);
}

// ---- The loop ----------------------------------------------------------------------------

void WaylandDesktop::PresentAll() {
  for (const auto& [hwnd, bar] : own_) bar->PaintAndPresent();
  PresentModal();
  WriteNewMatches();
  if (!heapTrimmed_ && std::any_of(own_.begin(), own_.end(),
                                   [](const auto& own) { return own.second->Presented(); })) {
    // The start leaves much freed heap behind (font files parsed for their metrics, the
    // libraries' set-up): its pages go back to the system once the first frame is out.
    heapTrimmed_ = true;
    malloc_trim(0);
  }
}

void WaylandDesktop::OutputsChanged() {
  for (const auto& [hwnd, bar] : own_) bar->PlaceAgain();
}

// Waits at most timeoutMs (-1: as long as it takes) for the compositor or the other
// descriptors, and handles what came. False once the connection broke.
bool WaylandDesktop::Dispatch(int timeoutMs) {
  wl_display* display = connection_->display();
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return false;
  }
  std::vector<pollfd> fds{pollfd{wl_display_get_fd(display), POLLIN, 0}};
  if (EndSignalFd() >= 0) fds.push_back(pollfd{EndSignalFd(), POLLIN, 0});
  hooks_->AddPollFds(fds);
  // sway's events, and the answer to a switch asked for while it is awaited.
  std::size_t swayAt = fds.size();
  for (int fd : {sway_ ? sway_->EventsFd() : -1, sway_ ? sway_->AnswersFd() : -1}) {
    fds.push_back(pollfd{fd, POLLIN, 0});  // poll passes over a negative descriptor
  }
  int ready = poll(fds.data(), fds.size(), timeoutMs);
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    ++displayReads_;
    if (wl_display_read_events(display) < 0) return false;
  } else {
    wl_display_cancel_read(display);
  }
  if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP)) && !(fds[0].revents & POLLIN)) {
    return false;
  }
  if (wl_display_dispatch_pending(display) < 0) return false;
  if (TakeEndSignal()) EndSession();
  auto readable = [&](std::size_t at) {
    return ready > 0 && fds[at].fd >= 0 && (fds[at].revents & (POLLIN | POLLERR | POLLHUP));
  };
  // The input handled above may have found sway gone and let it go.
  if (readable(swayAt) && sway_) sway_->ReadEvents();
  if (readable(swayAt + 1) && sway_) sway_->ReadAnswers();
  timers_->DeliverDue(Timers::Clock::now());
  if (ready > 0 && hooks_->Read(fds)) {
    hooks_->Answer([this] { Settle(); },
                   [this] {
                     return "\"bars\": " + DescribeBars() + DescribeModal() +
                            ", \"toplevels\": " + DescribeWindows() + ", \"modifiers\": " +
                            std::to_string(keyboard_ ? keyboard_->Modifiers() : 0) +
                            ", \"reads\": " + std::to_string(displayReads_);
                   });
  }
  return true;
}

bool WaylandDesktop::WaitForEvents() {
  // Once asked to end, a nested loop ends; the main loop has WM_ENDSESSION queued.
  if (lost_ || EndRequested()) return false;
  ReplayClosingPress();
  if (!state().posted.empty()) return true;
  PresentAll();
  // Without a window or a timer nothing can ever arrive.
  if (own_.empty() && !timers_->Any()) return false;
  if (!Dispatch(timers_->MsUntilNext(Timers::Clock::now()))) {
    lost_ = lostDisplay = true;
    std::fputs("pellago: lost the connection to the Wayland display\n", stderr);
    return false;
  }
  PresentAll();
  return true;
}

void WaylandDesktop::Settle() {
  wl_display* display = connection_->display();
  if (wl_display_roundtrip(display) < 0) return;
  PresentAll();
  wl_display_roundtrip(display);
}

void WaylandDesktop::EndSession() {
  for (const auto& [hwnd, bar] : own_) PostMessage(hwnd, WM_ENDSESSION, TRUE, 0);
}

void WaylandDesktop::SetTimer(HWND hwnd, UINT id, UINT elapseMs) {
  timers_->Set(hwnd, id, elapseMs);
}

void WaylandDesktop::SetSecondTimer(HWND hwnd, UINT id) {
  timers_->SetOnSecond(hwnd, id);
}

void WaylandDesktop::KillTimer(HWND hwnd, UINT id) {
  timers_->Kill(hwnd, id);
}

bool WaylandDesktop::AnotherInstanceRunning() {
  return instance_->AnotherRunning();
}

long WaylandDesktop::StartProcess(const ProcessStart& start) {
  ProcessStart handed = start;
  wl_surface* surface = nullptr;
  if (seat_ && seat_->PointerSurface()) surface = seat_->PointerSurface();
  if (!surface && !own_.empty()) surface = own_.begin()->second->Surface();
  std::string token = ActivationToken(*connection_, seat_.get(), surface);
  if (!token.empty()) {
    handed.environment.push_back("XDG_ACTIVATION_TOKEN=" + token);
    handed.environment.push_back("DESKTOP_STARTUP_ID=" + token);
  }
  return Backend::StartProcess(handed);
}

std::string WaylandDesktop::DescribeBars() const {
  std::string bars = "[";
  for (const auto& [hwnd, bar] : own_) {
    if (bars.size() > 1) bars += ", ";
    const Output* output = bar->ShownOn();
    bars += "{\"visible\": " + std::string(bar->Visible() ? "true" : "false") +
            ", \"shown\": " + Box(bar->Shown()) + ", \"layer\": \"" +
            (bar->OnTopLayer() ? "top" : "bottom") + "\"" +
            ", \"reserved\": " + std::to_string(bar->Reserved()) + ", \"edge\": \"" +
            (bar->Reserved() ? (bar->ReservedAtTop() ? "top" : "bottom") : "") +
            "\", \"factor\": " + std::to_string(bar->Factor()) +
            ", \"scale\": " + std::to_string(bar->Place().scale) + ", \"place\": " +
            Box(ScreenRect{bar->Place().x, bar->Place().y, bar->Place().w, bar->Place().h}) +
            ", \"output\": " + (output ? Box(output->place) : "null") + ", \"pressed\": [" +
            std::to_string(bar->LastPress().first) + ", " +
            std::to_string(bar->LastPress().second) + "]" +
            ", \"frames\": " + bar->Frames().Json() + ", \"presses\": " + bar->Presses().Json() +
            "}";
  }
  return bars + "]";
}

}  // namespace platform::wayland

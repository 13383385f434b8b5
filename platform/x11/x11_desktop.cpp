/*
 * Carries out the logic's window, drawing, sound and session calls on X11 and FLTK. Install opens
 * the display, sets up the handlers and creates the one X11Desktop, which Desktop() then hands
 * out. A handle found in own_ is one of the bar's windows; calls on other handles mostly go to
 * clients_, which looks after other programs' windows. WaitForEvents drives the loop, and
 * EndSession makes the main and nested loops finish. Many calls return early once the display is
 * lost, because no X request may be made after that.
 */
#include "platform/x11/x11_desktop.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/common/font_setup.h"
#include "platform/common/sound.h"
#include "platform/desktop_state.h"
#include "platform/x11/bar_window.h"
#include "platform/x11/clients/client_parking.h"
#include "platform/x11/clients/client_windows.h"
#include "platform/x11/clients/desktops_choice.h"
#include "platform/x11/command_watch.h"
#include "platform/x11/dialogs/destroyed_windows.h"
#include "platform/x11/dialogs/dialog_runner.h"
#include "platform/x11/dialogs/dialog_window.h"
#include "platform/x11/dialogs/input_dialog.h"
#include "platform/x11/dialogs/message_box.h"
#include "platform/x11/drawing/server_bitmaps.h"
#include "platform/x11/end_signals.h"
#include "platform/x11/monitors.h"
#include "platform/x11/pointer_confinement.h"
#include "platform/x11/popup_menu.h"
#include "platform/x11/scale.h"
#include "platform/x11/scaled_drawing.h"
#include "platform/x11/session_client.h"
#include "platform/x11/session_end.h"
#include "platform/x11/single_instance.h"
#include "platform/x11/stay_on_top.h"
#include "platform/x11/stay_shown.h"
#include "platform/x11/test_hooks.h"
#include "platform/x11/timers.h"
#include "platform/x11/top_level_window.h"
#include "platform/x11/xlib/x_display.h"
#include "platform/x11/xlib/x_errors.h"

namespace platform::x11 {

namespace {

// Set at the end of the constructor and cleared by the destructor. Desktop() dereferences it
// unchecked, so it may be called only in between.
X11Desktop* installed = nullptr;

constexpr double kForever = 1e20;
// Programs asked to end by the session manager may ask their users first.
constexpr int kSessionManagerTimeoutMs = 5 * 60 * 1000;

// Right and bottom edges are outside a rectangle: one that ends at 100 and one that starts at 100
// do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

bool Install() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    std::fputs("pellago: cannot open the X display: DISPLAY is not set\n", stderr);
    return false;
  }
  // One heap for every thread: fontconfig's set-up would leave an arena of its own behind.
  mallopt(M_ARENA_MAX, 1);
  // Beside the connection and everything until the first text.
  StartFontSetup();
  // Opened here because FLTK ends the program when it cannot open a display; this way the failure
  // is reported and the caller gets false.
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pellago: cannot open the X display \"%s\"\n", name);
    return false;
  }
  InternStartAtoms(display, {InstanceSelectionName()});
  // FLTK takes over this connection instead of opening a second one.
  fl_open_display(display);
  UseDisplayScale();
  // After FLTK, which installs handlers of its own when it opens the display.
  InstallXErrorHandler();
  SurviveLostDisplay(display);
  SurviveDestroyedWindows();
  // A write to a server that is gone then fails, and Xlib reports the lost display, instead of
  // the signal ending the program before it could save.
  std::signal(SIGPIPE, SIG_IGN);
  Fl_Window::default_xclass("pellago");
  InstallBackend(std::make_unique<X11Desktop>());
  // A failure here is only reported: the bar still runs, without this way of ending in order.
  if (!CatchEndSignals([] { Desktop().EndSession(); })) {
    std::fputs("pellago: cannot watch for the signals that end it\n", stderr);
  }
  return true;
}

bool LostDisplay() {
  return DisplayLost();
}

X11Desktop& Desktop() {
  return *installed;
}

// The callbacks capture this and reach for other members when they run, so none may be called
// before the members it uses exist. Desktop() does not give this object until all members are
// built, so their constructors must not use it.
X11Desktop::X11Desktop()
    : timers_(std::make_unique<Timers>()),
      bitmaps_(std::make_unique<ServerBitmaps>()),
      sound_(std::make_unique<Sound>()),
      instance_(std::make_unique<SingleInstance>()),
      confinement_(std::make_unique<PointerConfinement>()),
      clients_(std::make_unique<ClientWindows>([this] { return OwnTopLevels(); },
                                               [this] { return OwnTopmost(); })),
      hooks_(std::make_unique<TestHooks>()),
      stayOnTop_(std::make_unique<StayOnTop>([this] { return OwnTopmost(); },
                                             [this](Window sibling) { Restack(sibling); },
                                             [this] { return clients_->RootChildrenListing(); })),
      stayShown_(std::make_unique<StayShown>([this] { return OwnXWindows(); })),
      layout_(std::make_unique<ScreenLayoutWatch>([this] { MonitorsChanged(); })),
      commands_(std::make_unique<CommandWatch>()),
      session_(std::make_unique<SessionClient>([this] { EndSession(); })),
      desktops_(std::make_unique<DesktopsChoice>(*clients_)) {
  installed = this;
}

X11Desktop::~X11Desktop() {
  // Goes first, while clients_, which it was built on, and the bar's windows still exist.
  desktops_.reset();
  for (auto& [hwnd, window] : own_) {
    window->Detach();
    delete window;
  }
  if (installed == this) installed = nullptr;
}

// Null means that the handle is not one of the bar's windows; callers use this to tell them from
// other programs' windows.
OwnWindow* X11Desktop::Own(HWND hwnd) const {
  auto found = own_.find(hwnd);
  return found == own_.end() ? nullptr : found->second;
}

// Hidden windows are left out, since FLTK keeps no X window for them.
std::vector<std::pair<HWND, unsigned long>> X11Desktop::OwnTopLevels() const {
  std::vector<std::pair<HWND, unsigned long>> shown;
  for (const auto& [hwnd, window] : own_) {
    if (window->shown()) shown.emplace_back(hwnd, fl_xid(window));
  }
  return shown;
}

std::vector<unsigned long> X11Desktop::OwnXWindows() const {
  std::vector<unsigned long> windows;
  for (const auto& [hwnd, xid] : OwnTopLevels()) windows.push_back(xid);
  return windows;
}

// ---- Windows -----------------------------------------------------------------------------

HWND X11Desktop::CreateOwnWindow(const WindowCreation& creation) {
  // The slot comes first because its handle is the key in own_ and is passed to the window. Its X
  // id stays 0 until ShowWindow fills it in.
  HWND hwnd = state().windows.Add(WindowSlot{creation.target, 0, creation.background});
  if (!hwnd) return 0;
  {
    TopLevelBuild build;
    own_[hwnd] = new OwnWindow(hwnd, creation);
  }
  if (creation.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

void X11Desktop::DestroyOwnWindow(HWND hwnd) {
  OwnWindow* window = Own(hwnd);
  if (!window) return;
  // Taken out of the map first, so that a call made during the rest of the teardown no longer
  // finds the window.
  own_.erase(hwnd);
  timers_->KillAll(hwnd);
  if (window->shown()) confinement_->Forget(fl_xid(window));
  // Replaced by null and not erased: each BeginDrawing still has its entry for EndDrawing to pop,
  // and Drawable refuses a null one.
  std::replace(drawing_.begin(), drawing_.end(), window, static_cast<OwnWindow*>(nullptr));
  std::erase(order_, hwnd);
  window->Detach();
  window->hide();
  // The window may be destroyed from inside its own event handling.
  Fl::delete_widget(window);
}

void X11Desktop::ShowWindow(HWND hwnd, int cmdShow) {
  if (DisplayLost()) return;
  OwnWindow* window = Own(hwnd);
  if (!window) {
    clients_->Show(hwnd, cmdShow);
    return;
  }
  switch (cmdShow) {
    case SW_HIDE:
      window->hide();
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      window->show();
      window->iconize();
      break;
    default:
      window->show();
  }
  // Hiding destroys the X window and showing makes a new one with another id, so the slot is
  // brought up to date after each change and holds 0 while the window is hidden.
  if (WindowSlot* slot = state().windows.Find(hwnd)) {
    slot->hostId = window->shown() ? fl_xid(window) : 0;
  }
  window->ReserveEdge();
}

void X11Desktop::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h, UINT flags) {
  OwnWindow* window = Own(hwnd);
  if (!window || DisplayLost()) return;
  window->MoveTo(window->Place().Moved(x, y, w, h, flags));
  if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    window->SetTopmost(insertAfter == HWND_TOPMOST);
    if (window->Topmost()) Restack();  // where no window manager keeps it on top
  }
  // HWND_TOP raises the window once and leaves its topmost setting as it was.
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP && window->shown()) {
    XRaiseWindow(fl_display, fl_xid(window));
  }
  XFlush(fl_display);
}

bool X11Desktop::GetWindowRect(HWND hwnd, RECT& rect) {
  OwnWindow* window = Own(hwnd);
  if (!window) return false;
  rect = window->Place().LogicRect();
  return true;
}

// Starts a new walk down the stacking order and drops the last one. Only the first part of the
// order is read here; NextWindow has WalkOn add to order_ when it reaches the end.
HWND X11Desktop::TopWindow() {
  order_.clear();
  orderAt_ = 0;
  walk_.reset();
  if (DisplayLost()) return 0;
  walk_ = std::make_unique<StackingWalk>(clients_->BeginWalk());
  clients_->WalkOn(*walk_, order_);
  return order_.empty() ? 0 : order_.front();
}

// Gives the next window below that still exists, or 0 at the end or for a handle not in the order.
// With order_ {5, 8, 9} and 8 destroyed, asking after 5 gives 9 and sets orderAt_ to 2, so asking
// after 9 needs no search.
HWND X11Desktop::NextWindow(HWND hwnd) {
  // A walk down the order asks for the window after the one it was given last.
  std::size_t at = orderAt_ < order_.size() && order_[orderAt_] == hwnd
                       ? orderAt_
                       : static_cast<std::size_t>(std::find(order_.begin(), order_.end(), hwnd) -
                                                  order_.begin());
  if (at == order_.size()) return 0;
  // Windows destroyed since TopWindow began the walk are passed over; the order is read on
  // only as far as the walk goes.
  for (std::size_t next = at + 1;; ++next) {
    // Reached only when the known part is used up. WalkOn must then add at least one entry for the
    // loop to go on, or order_[next] would be out of range.
    if (next == order_.size() && (!walk_ || DisplayLost() || !clients_->WalkOn(*walk_, order_))) {
      return 0;
    }
    if (state().windows.Find(order_[next])) {
      orderAt_ = next;
      return order_[next];
    }
  }
}

bool X11Desktop::IsWindowVisible(HWND hwnd) {
  if (DisplayLost()) return false;
  // In FLTK shown() tells that the X window exists, and visible() that it is not unmapped, as a
  // minimized one is.
  if (OwnWindow* window = Own(hwnd)) return window->shown() && window->visible();
  return clients_->IsVisible(hwnd);
}

bool X11Desktop::IsIconic(HWND hwnd) {
  if (DisplayLost()) return false;
  OwnWindow* window = Own(hwnd);
  if (!window) return clients_->IsIconic(hwnd);
  return window->shown() && WmStateOf(fl_xid(window)) == kIconicState;
}

std::string X11Desktop::WindowText(HWND hwnd) {
  if (DisplayLost()) return std::string();
  if (OwnWindow* window = Own(hwnd)) return window->Title();
  return clients_->Title(hwnd);
}

void X11Desktop::SetWindowText(HWND hwnd, const std::string& text) {
  if (OwnWindow* window = Own(hwnd)) window->SetTitle(text);
}

HWND X11Desktop::SetActiveWindow(HWND hwnd) {
  if (DisplayLost()) return 0;
  // Read before anything is activated, since the caller gets the window that was active until now.
  HWND previous = ActiveWindow();
  if (OwnWindow* window = Own(hwnd)) {
    if (window->shown()) ActivateXWindow(fl_xid(window));
  } else if (!desktops_->Activate(hwnd)) {
    clients_->Activate(hwnd);
  }
  return previous;
}

HWND X11Desktop::ActiveWindow() {
  if (DisplayLost()) return 0;
  Window active = ActiveXWindow();
  if (!active) return 0;
  Window top = clients_->TopLevelOf(active);
  for (const auto& [hwnd, xid] : OwnTopLevels()) {
    // A window manager may put a window inside a frame of its own, so the top-level windows around
    // both are compared as well as the ids.
    if (xid == active || clients_->TopLevelOf(xid) == top) return hwnd;
  }
  return clients_->Find(active);
}

void X11Desktop::Invalidate(HWND hwnd, const RECT* rect, bool) {
  OwnWindow* window = Own(hwnd);
  if (!window || !window->shown() || DisplayLost()) return;
  // No rectangle means the whole window.
  if (!rect) {
    window->damage(FL_DAMAGE_ALL);
    return;
  }
  // The logic's rectangle is scaled to screen pixels, which FLTK's damage is counted in. One that
  // is empty after scaling is dropped.
  RECT shown = ScaledRect(*rect, window->Place().scale);
  int w = shown.right - shown.left;
  int h = shown.bottom - shown.top;
  if (w > 0 && h > 0) window->damage(FL_DAMAGE_ALL, shown.left, shown.top, w, h);
}

OwnDesktops* X11Desktop::Desktops() {
  return desktops_->Now();
}

OwnDesktops* X11Desktop::DesktopsBefore() {
  return desktops_->Before();
}

void X11Desktop::FollowDesktops(HWND hwnd) {
  desktops_->Follow(hwnd);
}

void X11Desktop::ClipCursor(const RECT* rect) {
  if (DisplayLost()) return;
  // Cleared on all windows first, so that at most the one found below is left marked.
  for (const auto& [hwnd, window] : own_) {
    window->SetConfining(false);
    window->SetDragged(false);
  }
  if (!rect) {
    confinement_->Release();
    return;
  }
  // The rectangle is a window of the bar's; the pointer is confined to that window.
  for (const auto& [hwnd, window] : own_) {
    if (window->shown() && Overlap(window->Place().LogicRect(), *rect)) {
      // The window counts as dragged even if the pointer could not be confined; SetConfining then
      // tells it whether the confinement took hold.
      window->SetDragged(true);
      confinement_->ConfineTo(fl_xid(window));
      window->SetConfining(confinement_->ConfinedTo() != 0);
      return;
    }
  }
  confinement_->Release();
}

// ---- Drawing -----------------------------------------------------------------------------

void X11Desktop::BeginDrawing(HWND hwnd) {
  // Without a display nothing is drawn: the drawing calls find no window to draw on.
  OwnWindow* window = DisplayLost() ? nullptr : Own(hwnd);
  // A null is pushed too, so that the matching EndDrawing pops this entry and not that of an outer
  // drawing.
  drawing_.push_back(window);
  // Inside draw() FLTK has made the window current already, with the clip of what is exposed.
  if (window && window->shown() && !window->Painting()) window->make_current();
}

// Ends the innermost drawing, whatever handle is given, so calls must be nested. When an outer one
// remains, its window is made current again, or its further drawing would land on the inner
// window.
void X11Desktop::EndDrawing(HWND) {
  if (drawing_.empty()) return;
  OwnWindow* ended = drawing_.back();
  drawing_.pop_back();
  if (!drawing_.empty()) {
    // Drawing on the window drawn on before goes on.
    OwnWindow* outer = drawing_.back();
    if (outer && outer != ended && outer->shown()) outer->make_current();
  } else if (ended && !ended->Painting()) {
    // Outside draw() the requests could otherwise sit in Xlib's buffer until the next event is
    // waited for.
    XFlush(fl_display);
  }
}

// Only the window of the innermost BeginDrawing can be drawn on. For another handle, or with no
// drawing begun, the result is null and the drawing calls do nothing.
OwnWindow* X11Desktop::Drawable(HWND hwnd) const {
  if (drawing_.empty()) return nullptr;
  OwnWindow* window = drawing_.back();
  return window && window->Handle() == hwnd && window->shown() ? window : nullptr;
}

void X11Desktop::FillRect(HWND hwnd, const RECT& rect, COLORREF color) {
  if (OwnWindow* window = Drawable(hwnd)) FillScaled(rect, color, window->Place().scale);
}

void X11Desktop::Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap,
                      int srcX, int srcY) {
  if (OwnWindow* window = Drawable(hwnd)) {
    bitmaps_->Draw(handle, bitmap, x, y, w, h, srcX, srcY, window->Place().scale);
  }
}

void X11Desktop::ForgetBitmap(HBITMAP handle) {
  bitmaps_->Forget(handle);
}

void X11Desktop::DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format,
                          const Font* font, COLORREF color, bool) {
  if (OwnWindow* window = Drawable(hwnd)) {
    DrawTextScaled(text, rect, format, font, color, window->Place().scale);
  }
}

// ---- Beeps and sounds ------------------------------------------------------------------

void X11Desktop::MessageBeep(UINT type) {
  // The X bell rings only when the sound player could not beep.
  if (DisplayLost() || sound_->Beep(type)) return;
  XBell(fl_display, 0);
  XFlush(fl_display);
}

bool X11Desktop::PlaySound(const std::string& hostPath, UINT) {
  return sound_->Play(hostPath);
}

// ---- The loop ----------------------------------------------------------------------------

bool X11Desktop::WaitForEvents() {
  // Once asked to end, a dialog's nested loop ends; the main loop has WM_ENDSESSION queued.
  if (DisplayLost() || EndRequested()) return false;
  // Done on each pass, since a window shown again has a new X id; ids already marked are skipped.
  for (const auto& [hwnd, xid] : OwnTopLevels()) hooks_->LoopRuns(xid);
  // Without a window or a timer nothing can ever arrive.
  if (!Fl::first_window() && !timers_->Any()) return false;
  // Changes of the desktops are posted from this loop only: a nested loop (a menu, a dialog)
  // leaves posted messages waiting until it ends.
  if (desktops_->PostChanges()) return true;
  Fl::wait(kForever);
  // Changes that came in during the wait are posted now, so that the caller can handle them before
  // it waits again.
  desktops_->PostChanges();
  // A request to end that came during the wait still gives true here; the next call sees it and
  // gives false.
  return !DisplayLost();
}

void X11Desktop::EndSession() {
  // Queued before any menu or dialog is closed, so the message is already waiting when the nested
  // loops return to the main one.
  for (const auto& [hwnd, window] : own_) PostMessage(hwnd, WM_ENDSESSION, TRUE, 0);
  // A menu closes as Escape closes it; a modal box or prompt as its window closing does.
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (!window->menu_window()) continue;
    Fl::e_keysym = FL_Escape;
    window->handle(FL_KEYBOARD);
    // The walk stops after one menu: its handler may hide windows and so change the list being
    // walked.
    break;
  }
  // Gathered before any is hidden, because hiding a window takes it out of the list that FLTK's
  // next_window follows.
  std::vector<Fl_Window*> modal;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (window->modal() && !window->menu_window()) modal.push_back(window);
  }
  for (Fl_Window* window : modal) window->hide();
}

void X11Desktop::DragAcceptFiles(HWND hwnd, bool accept) {
  if (OwnWindow* window = Own(hwnd)) window->AcceptFiles(accept);
}

bool X11Desktop::AnotherInstanceRunning() {
  return instance_->AnotherRunning();
}

void X11Desktop::MonitorsChanged() {
  // Dropped first, even without a display, so that the windows are not placed by the old layout.
  ForgetMonitors();
  if (DisplayLost()) return;
  for (const auto& [hwnd, window] : own_) window->PlaceAgain();
  XFlush(fl_display);
}

bool X11Desktop::StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                              std::function<void(const HostCommandResult&)> ended) {
  return commands_->Start(argv, timeoutMs, std::move(ended));
}

ManagedEnd X11Desktop::EndThroughSessionManager() {
  if (DisplayLost()) return ManagedEnd::kNoManager;
  std::vector<std::pair<HWND, unsigned long>> own = OwnTopLevels();
  // The first shown window of the bar goes along as a handle, or 0 if none is shown.
  return session_->EndSession(own.empty() ? 0 : own.front().first, kSessionManagerTimeoutMs);
}

void X11Desktop::EndProgramWithSession() {
  EndSession();
}

// Builds the list of windows to close from the stacking order and the parked windows, then hands
// it on. Windows without an X id or a title are left out.
ClosingPrograms X11Desktop::CloseProgramWindows(int timeoutMs) {
  if (DisplayLost()) return {};
  std::vector<ProgramWindow> windows;
  auto add = [&](HWND hwnd, bool parked) {
    const WindowSlot* slot = state().windows.Find(hwnd);
    if (Own(hwnd) || !slot || !slot->hostId) return;  // the bar's own windows stay
    std::string title = clients_->Title(hwnd);
    if (!title.empty()) windows.push_back(ProgramWindow{slot->hostId, title, parked});
  };
  // The windows on the bar's other screens too: withdrawn, they are in no list of the screen's
  // once the window manager has let them go.
  std::vector<HWND> parked = clients_->Parked();
  for (HWND hwnd : clients_->StackingOrder()) {
    // A parked window may still be in the stacking order; it is skipped here so that it is listed
    // once, as parked.
    if (std::find(parked.begin(), parked.end(), hwnd) == parked.end()) add(hwnd, false);
  }
  for (HWND hwnd : parked) add(hwnd, true);
  std::vector<std::pair<HWND, unsigned long>> own = OwnTopLevels();
  // Spelled out in full because the plain name would find this member function and not the free
  // one.
  return platform::x11::CloseProgramWindows(windows, own.empty() ? 0 : own.front().first,
                                            timeoutMs);
}

std::string X11Desktop::WindowManagerName() {
  return DisplayLost() ? "" : RunningWindowManagerName();
}

void X11Desktop::RestartProgram() {
  StartProgramAgain();
}

// Bars that are hidden or not set topmost are left out, so restacking does not raise them.
std::vector<unsigned long> X11Desktop::OwnTopmost() const {
  std::vector<unsigned long> topmost;
  for (const auto& [hwnd, window] : own_) {
    if (window->shown() && window->Topmost()) topmost.push_back(fl_xid(window));
  }
  return topmost;
}

// Puts the topmost bars first in the list, then the modal and override-redirect windows such as
// menus. StackInOrder leaves the last one highest, so a dialog or menu ends above the bars and is
// not covered by them.
void X11Desktop::Restack(unsigned long sibling) {
  std::vector<Window> windows = OwnTopmost();
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    // The bar's windows are passed over here: the topmost ones are in the list already, and the
    // others must not be raised.
    bool ownBar = std::any_of(own_.begin(), own_.end(),
                              [window](const auto& entry) { return entry.second == window; });
    if (!ownBar && (window->modal() || window->override())) windows.push_back(fl_xid(window));
  }
  StackInOrder(windows, sibling);
}

}  // namespace platform::x11

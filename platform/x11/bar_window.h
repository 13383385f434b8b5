// One of the program's own top-level windows (the bar): an FLTK window whose mouse input, paint
// requests and close requests become the desktop's window messages for its target, at once.
#pragma once

#include <FL/Fl_Window.H>

#include <string>

#include "platform/backend.h"
#include "platform/common/window_place.h"
#include "platform/x11/edge_reservation.h"
#include "platform/x11/top_level_window.h"

namespace platform::x11 {

class OwnWindow : public TopLevelWindow<Fl_Window> {
 public:
  OwnWindow(HWND hwnd, const WindowCreation& creation);
  ~OwnWindow() override;
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // The window is being destroyed: from now on it sends nothing.
  void Detach() { hwnd_ = 0; }
  // True inside draw(), where FLTK has made the window current and set the clip.
  bool Painting() const { return painting_; }
  bool Topmost() const { return role.above; }
  // Joins or leaves the windows kept above the others, at once.
  void SetTopmost(bool topmost);
  bool AcceptsFiles() const { return role.acceptsFiles; }
  void AcceptFiles(bool accept);
  // The pointer is confined to this window (a drag of the bar is going on).
  void SetConfining(bool confining) { confining_ = confining; }
  // The logic drags the window by the pointer since the last press (it limits the pointer to
  // the window): the pointer's moves take the window with them, kept on a monitor.
  void SetDragged(bool dragged) { dragged_ = dragged; }

  // Where the logic put the window and how large it made it (window_place.h).
  const WindowPlace& Place() const { return place_; }
  // Moves and sizes the window for the logic's place, onto the nearest monitor where that is
  // not wholly on one, and reserves the edge strip where the window is at a monitor's edge.
  void MoveTo(const WindowPlace& place);
  // The monitors changed: the window goes where its place is reachable now.
  void PlaceAgain() { MoveTo(place_); }
  // Reserves the edge strip for where the window is shown now (after it was shown).
  void ReserveEdge();
  // Where the window stands on the screen.
  ScreenRect Shown() const { return ScreenRect{x(), y(), w(), h()}; }
  // The title as the logic set it; the window manager gets it as UTF-8.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Mouse input and drops are not for this window while a modal window of the program is up,
  // as for a disabled window; only the release that ends a drag still comes, so the drag ends.
  // A press then brings the modal window to the front, where the user can answer it.
  bool Blocked() const;

  int handle(int event) override;
  void draw() override;

 private:
  void SendMouse(UINT message);
  void BringModalForward();
  POINT MousePosition() const;
  static void CloseRequested(Fl_Widget* widget, void* self);
  // A window manager came or went: the bar takes the type the one running now wants of it.
  bool HandleRootEvent(const XEvent& event);
  static void FollowManager(void* self);

  HWND hwnd_;
  bool bare_;  // a popup without a caption: the bar
  std::string title_;
  bool painting_ = false;
  bool confining_ = false;
  bool dragged_ = false;
  WindowPlace place_;
  WindowDrag press_{};  // the last press of a mouse button
  EdgeReservation edge_;
  int rootEvents_ = 0;  // the handler of the root's events, for a bare window
};

}  // namespace platform::x11

// The Wayland desktop: the bar as a layer surface of a compositor that offers the layer shell
// (wlroots compositors: sway and others), drawn with cairo and pango on shared-memory buffers,
// its message loop a poll of the compositor's connection beside the timers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

struct wl_surface;

namespace platform {
class Sound;
}

namespace platform::wayland {

class BarSurface;
class BitmapImages;
class Connection;
class SeatInput;
class SingleInstance;
class TestHooks;
class Timers;

// Connects to the compositor (WAYLAND_DISPLAY) and checks that it offers what the native bar
// needs; null otherwise, with one line in `why` that names what is missing.
std::unique_ptr<Connection> OpenNative(std::string& why);
// Installs the Wayland desktop on that connection for this process.
void Install(std::unique_ptr<Connection> connection);
// True once the connection to the compositor broke while the program ran.
bool LostDisplay();

class WaylandDesktop : public Backend {
 public:
  explicit WaylandDesktop(std::unique_ptr<Connection> connection);
  ~WaylandDesktop() override;

  Connection& connection() { return *connection_; }
  // The own surface behind a handle, or null.
  BarSurface* Own(HWND hwnd) const;

  HWND CreateOwnWindow(const WindowCreation& creation) override;
  void DestroyOwnWindow(HWND hwnd) override;
  void ShowWindow(HWND hwnd, int cmdShow) override;
  void SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h, UINT flags) override;
  bool GetWindowRect(HWND hwnd, RECT& rect) override;
  HWND TopWindow() override;
  HWND NextWindow(HWND hwnd) override;
  bool IsWindowVisible(HWND hwnd) override;
  bool IsIconic(HWND hwnd) override;
  std::string WindowText(HWND hwnd) override;
  void SetWindowText(HWND hwnd, const std::string& text) override;
  HWND SetActiveWindow(HWND hwnd) override;
  HWND ActiveWindow() override;
  void Invalidate(HWND hwnd, const RECT* rect, bool erase) override;
  void ClipCursor(const RECT* rect) override;

  void BeginDrawing(HWND hwnd) override;
  void EndDrawing(HWND hwnd) override;
  void FillRect(HWND hwnd, const RECT& rect, COLORREF color) override;
  void Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap, int srcX,
            int srcY) override;
  void ForgetBitmap(HBITMAP handle) override;
  void DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color, bool transparent) override;

  // Menus, boxes, prompts and dialogs: modal_stubs.cpp.
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT style) override;
  UINT TrackPopupMenu(HMENU menu, int x, int y, HWND owner) override;
  bool RunInputDialog(InputRequest& request) override;
  int RunDialog(HWND dialog) override;
  // Files dropped on own surfaces: modal_stubs.cpp.
  void DragAcceptFiles(HWND hwnd, bool accept) override;

  void MessageBeep(UINT type) override;
  bool PlaySound(const std::string& hostPath, UINT flags) override;

  bool WaitForEvents() override;
  void SetTimer(HWND hwnd, UINT id, UINT elapseMs) override;
  void KillTimer(HWND hwnd, UINT id) override;

  bool AnotherInstanceRunning() override;
  long StartProcess(const ProcessStart& start) override;

  // Everything the compositor sent so far is handled, painted and in the compositor's hands.
  void Settle();
  // Asked to end by a signal: WM_ENDSESSION goes to every own window.
  void EndSession();
  bool Lost() const { return lost_; }

 private:
  BarSurface* Drawable(HWND hwnd) const;
  BarSurface* OwnOf(wl_surface* surface) const;
  void PresentAll();
  void OutputsChanged();
  bool Dispatch(int timeoutMs);
  std::string DescribeBars() const;

  std::unique_ptr<Connection> connection_;
  std::map<HWND, std::unique_ptr<BarSurface>> own_;
  std::vector<BarSurface*> drawing_;  // BeginDrawing nests: GetDC inside a paint
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<BitmapImages> bitmaps_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<SeatInput> seat_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<TestHooks> hooks_;
  int scale_ = 1;  // PELLAGO_SCALE, over the output's own scale
  bool lost_ = false;
};

// The installed Wayland desktop.
WaylandDesktop& Desktop();

}  // namespace platform::wayland

// The real desktop: X11 through FLTK 1.3 and Xlib. The program's own windows are FLTK windows;
// modal things are FLTK windows of the desktop's own run in nested loops; raw X events for what
// FLTK does not handle go through x_events.h.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/x11/timers.h"

namespace platform {
class Sound;
}

namespace platform::x11 {

// Opens the X display through FLTK and installs the X11 desktop for this process. Without a
// display it says why in one line on stderr and returns false.
bool Install();

// True once the connection to the X server broke while the program ran.
bool LostDisplay();

// Waits until the server has carried out every request the program sent. Called last, before
// the program ends: a server that finds the connection closed drops the requests it has not
// read yet, such as the bar's last asks of the window manager on its way out.
void FinishRequests();

class ClientWindows;
struct StackingWalk;
class CommandWatch;
class OwnWindow;
class PointerConfinement;
class ScreenLayoutWatch;
class ServerBitmaps;
class SessionClient;
class SingleInstance;
class StayOnTop;
class StayShown;
class TestHooks;
class DesktopsChoice;

class X11Desktop : public Backend {
 public:
  X11Desktop();
  ~X11Desktop() override;

  // The own window behind a handle, or null: for the modules that run the program's dialogs
  // and need their owner.
  OwnWindow* Own(HWND hwnd) const;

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
  OwnDesktops* Desktops() override;
  OwnDesktops* DesktopsBefore() override;
  void FollowDesktops(HWND hwnd) override;

  void BeginDrawing(HWND hwnd) override;
  void EndDrawing(HWND hwnd) override;
  void FillRect(HWND hwnd, const RECT& rect, COLORREF color) override;
  void Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap, int srcX,
            int srcY) override;
  void ForgetBitmap(HBITMAP handle) override;
  void DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color, bool transparent) override;

  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT style) override;
  UINT TrackPopupMenu(HMENU menu, int x, int y, HWND owner) override;
  bool RunInputDialog(InputRequest& request) override;
  int RunDialog(HWND dialog) override;

  void MessageBeep(UINT type) override;
  bool PlaySound(const std::string& hostPath, UINT flags) override;

  bool WaitForEvents() override;
  // Asked to end by a signal: WM_ENDSESSION goes to every top-level window of the program, and
  // an open menu, box or dialog closes as cancelled.
  void EndSession();
  void SetTimer(HWND hwnd, UINT id, UINT elapseMs) override { timers_->Set(hwnd, id, elapseMs); }
  void SetSecondTimer(HWND hwnd, UINT id) override { timers_->SetOnSecond(hwnd, id); }
  void KillTimer(HWND hwnd, UINT id) override { timers_->Kill(hwnd, id); }

  void DragAcceptFiles(HWND hwnd, bool accept) override;
  bool AnotherInstanceRunning() override;

  bool StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                    std::function<void(const HostCommandResult&)> ended) override;
  ManagedEnd EndThroughSessionManager() override;
  void EndProgramWithSession() override;
  ClosingPrograms CloseProgramWindows(int timeoutMs) override;
  std::string WindowManagerName() override;
  std::function<bool()> WindowManagerWay(SessionEnd end) override;
  void RestartProgram() override;

 private:
  // The own window the drawing primitives for hwnd draw on now, or null.
  OwnWindow* Drawable(HWND hwnd) const;
  std::vector<std::pair<HWND, unsigned long>> OwnTopLevels() const;
  std::vector<unsigned long> OwnXWindows() const;
  // The shown topmost windows' X ids.
  std::vector<unsigned long> OwnTopmost() const;
  // Puts the topmost windows back on top (or directly above sibling), and the program's modal
  // windows and menus above them.
  void Restack(unsigned long sibling = 0);
  // Every own window goes where its place is reachable on the monitors as they are now.
  void MonitorsChanged();

  std::map<HWND, OwnWindow*> own_;
  std::vector<OwnWindow*> drawing_;     // BeginDrawing nests: GetDC inside a paint
  std::vector<HWND> order_;             // the stacking order TopWindow's walk has read so far
  std::unique_ptr<StackingWalk> walk_;  // the walk TopWindow began
  std::size_t orderAt_ = 0;             // where in it NextWindow answered last
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<ServerBitmaps> bitmaps_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<PointerConfinement> confinement_;
  std::unique_ptr<ClientWindows> clients_;
  std::unique_ptr<TestHooks> hooks_;
  std::unique_ptr<StayOnTop> stayOnTop_;
  std::unique_ptr<StayShown> stayShown_;
  std::unique_ptr<ScreenLayoutWatch> layout_;
  std::unique_ptr<CommandWatch> commands_;
  std::unique_ptr<SessionClient> session_;
  std::unique_ptr<DesktopsChoice> desktops_;
};

// The installed X11 desktop.
X11Desktop& Desktop();

}  // namespace platform::x11

// The Wayland desktop: the bar as a layer surface of a compositor that offers the layer shell
// (wlroots compositors: sway and others), drawn with pixman and FreeType on shared-memory buffers,
// its message loop a poll of the compositor's connection beside the timers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/controls/input_events.h"
#include "platform/layout/message_box_layout.h"

struct wl_surface;

namespace platform {
class Sound;
}
namespace platform::layout {
struct BoxKind;
}
namespace platform::controls {
class Form;
class PopupMenu;
}  // namespace platform::controls

namespace platform::wayland {

class BarSurface;
class BitmapImages;
class Connection;
class DataDevice;
class ForeignToplevels;
struct Output;
class FormWindow;
class Keyboard;
class MenuPopups;
class SeatInput;
class SingleInstance;
class SwayDesktops;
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
  // sway's workspaces where SWAYSOCK names sway's socket (sway_desktops.h); otherwise, or once
  // sway has gone, none: the screens minimize and restore windows.
  OwnDesktops* Desktops() override;
  OwnDesktops* DesktopsBefore() override;
  void FollowDesktops(HWND hwnd) override { follower_ = hwnd; }

  void BeginDrawing(HWND hwnd) override;
  void EndDrawing(HWND hwnd) override;
  void FillRect(HWND hwnd, const RECT& rect, COLORREF color) override;
  void Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap, int srcX,
            int srcY) override;
  void ForgetBitmap(HBITMAP handle) override;
  void DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color, bool transparent) override;

  // Menus (menu_runs.cpp), boxes, prompts and dialogs (modal_windows.cpp).
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT style) override;
  UINT TrackPopupMenu(HMENU menu, int x, int y, HWND owner) override;
  bool RunInputDialog(InputRequest& request) override;
  int RunDialog(HWND dialog) override;
  // The box with Cancel shown while something goes on (program_closing.h's WaitingBox).
  int RunWaitingBox(const std::string& text, const std::string& caption,
                    const std::function<bool()>& finished, int timeoutMs);
  // Files dropped on own surfaces: data_device.h.
  void DragAcceptFiles(HWND hwnd, bool accept) override;

  void MessageBeep(UINT type) override;
  bool PlaySound(const std::string& hostPath, UINT flags) override;

  bool WaitForEvents() override;
  void SetTimer(HWND hwnd, UINT id, UINT elapseMs) override;
  void SetSecondTimer(HWND hwnd, UINT id) override;
  void KillTimer(HWND hwnd, UINT id) override;

  bool AnotherInstanceRunning() override;
  long StartProcess(const ProcessStart& start) override;

  // Other programs' windows, for a program that acts on them; sway's view of them where sway
  // holds the screens (Desktops()), else null.
  ForeignToplevels& toplevels() { return *toplevels_; }
  SwayDesktops* Sway();
  // A message box with buttons of its own (MessageBox's come from its style).
  int AskInBox(const std::string& text, const std::string& caption, UINT icon,
               const layout::BoxKind& kind);
  // Leaving the session (session_end.cpp).
  ClosingPrograms CloseProgramWindows(int timeoutMs) override;
  std::function<bool()> WindowManagerWay(SessionEnd end) override;
  void RestartProgram() override;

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
  // The windows as the bar's logic enumerates them, for the tests' sync (window_order.cpp).
  std::string DescribeWindows();
  // The own windows then the other programs' ones, in the order TopWindow begins.
  std::vector<HWND> WindowOrder() const;

  // The windows of the desktop's own controls and the menus (modal_windows.cpp, menu_runs.cpp).
  void StartInput();
  // Runs the loop until done() or the end of the session or the display; false for the latter.
  // pollMs >= 0 asks done() again at least that often.
  bool RunNested(const std::function<bool()>& done, int pollMs = -1);
  // Shows the form in a window until done(), with everything else of the program held.
  // Shows the data of the program a form stands for once more; true when anything changed.
  using FollowData = std::function<bool(FormWindow&)>;
  struct FormHooks {
    std::function<bool()> done;
    std::function<void()> closed;           // the window's close button
    FollowData follow;                      // after the user's input and each round of the loop
    std::function<std::string()> describe;  // what it shows, as JSON, for the tests' syncs
    int pollMs = -1;                        // done() asked at least this often
  };
  bool RunForm(controls::Form& form, const std::string& title, const FormHooks& hooks);
  // A message box of the kind's buttons, until answered or, when given, until over() is true;
  // the button's answer, 0 for none.
  int RunBox(const std::string& text, const std::string& caption, UINT icon,
             const layout::BoxKind& kind, const std::function<bool()>* over);
  // Draws what the open menu and windows could not draw before.
  void PresentModal();
  // The open menu and windows of controls, as fields of the answer to a sync.
  std::string DescribeModal() const;
  // The factor the windows of controls are laid out at (PELLAGO_SCALE), and the scale of
  // their buffers (the output's).
  int FormScale() const;
  int BufferScale() const;
  void KeyPressed(wl_surface* focus, const controls::KeyPress& key);
  void PointerOnOther(wl_surface* surface, const controls::PointerEvent& event);
  void RaiseInnermost();
  // A press on the bar while a menu is open, kept to reach the bar once the menu is gone.
  bool ButtonDuringMenu(BarSurface& bar, double sx, double sy, UINT message, WPARAM keys);
  void ReplayClosingPress();
  struct DropTarget DropAt(wl_surface* surface, double sx, double sy);

  std::unique_ptr<Connection> connection_;
  std::map<HWND, std::unique_ptr<BarSurface>> own_;
  std::vector<BarSurface*> drawing_;  // BeginDrawing nests: GetDC inside a paint
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<BitmapImages> bitmaps_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<SeatInput> seat_;
  std::unique_ptr<ForeignToplevels> toplevels_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<TestHooks> hooks_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<DataDevice> data_;
  struct ShownForm {
    FormWindow* window;
    FollowData follow;
    std::function<std::string()> describe;
    bool placed = false;    // on the bar's output, where the compositor lets the bar say so
    int64_t container = 0;  // its container in sway's tree, 0 where unknown
  };
  // The output of the shown bar, null while none is shown.
  const Output* BarsOutput() const;
  // Places the windows shown since the last round on the bar's output (sway_windows.h).
  void PlaceShownForms();
  std::vector<ShownForm> forms_;  // the open windows of controls, the innermost last
  controls::PopupMenu* menu_ = nullptr;
  MenuPopups* menuPopups_ = nullptr;
  POINT menuAnchor_{};       // where the open menu was asked for, in the logic's points
  unsigned menusShown_ = 0;  // how many menus were shown so far
  struct ClosingPress {
    HWND hwnd;
    double sx, sy;
    UINT message;
    WPARAM keys;
    POINT menuAnchor;  // of the menu it closed
    UINT release = 0;  // its release, once that came
    WPARAM releaseKeys = 0;
  };
  std::optional<ClosingPress> closingPress_;
  std::optional<POINT> replayedFrom_;  // the closed menu's anchor while its press is replayed
  std::set<HWND> acceptsFiles_;
  int scale_ = 1;  // PELLAGO_SCALE, over the output's own scale
  bool lost_ = false;
  bool heapTrimmed_ = false;  // once, after the first frame
  // How often the loop woke to events of the compositor, for the test hooks.
  uint64_t displayReads_ = 0;
  bool toldScreens_ = false;  // how the screens are made was said on stderr
  std::unique_ptr<SwayDesktops> sway_;
  std::unique_ptr<SwayDesktops> swayBefore_;  // sway, gone: its windows are taken over
  bool swayAsked_ = false;
  HWND follower_ = 0;  // hears of the desktops' changes
};

// The installed Wayland desktop.
WaylandDesktop& Desktop();

}  // namespace platform::wayland

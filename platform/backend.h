// The one interface a desktop backend implements. There is one backend per process, installed at
// start-up; the free functions of win16.h forward to it. What does not depend on the window system
// (paths, files, processes, memory figures) has a host implementation here that a backend may
// replace where a test needs it deterministic.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host_process.h"
#include "platform/host/session.h"
#include "platform/objects.h"
#include "platform/types.h"

namespace platform {

class OwnDesktops;  // own_desktops.h

// Creation request for one of the program's own top-level windows.
struct WindowCreation {
  MessageTarget* target = nullptr;  // receives the window's messages
  DWORD exStyle = 0;
  DWORD style = 0;
  std::string title;
  int x = 0, y = 0, w = 0, h = 0;
  HICON icon = 0;
  COLORREF background = 0;
  bool acceptsFiles = false;
};

// A one-line text prompt.
struct InputRequest {
  HWND owner = 0;
  std::string caption;
  std::string prompt;
  std::string text;  // initial text in, typed text out
  int maxChars = 0;  // the longest text the caller has room for
};

// What became of other programs' windows asked to close before the session ends.
struct ClosingPrograms {
  bool cancelled = false;              // the user stopped the waiting
  std::vector<std::string> stillOpen;  // the titles of the asked windows still there
  std::vector<std::string> closed;     // the titles of the asked windows that have gone
};

// What became of an ending asked of the session manager.
enum class ManagedEnd {
  kNoManager,  // none runs, or it cannot be reached
  kEnding,     // every program agreed, and the session manager ends the session
  kCancelled,  // a program (its user) cancelled the ending
  kNotWaited,  // the user stopped waiting, or the time ran out, before the answer came
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Windows. The backend allocates every window handle from the shared window table
  // (windows.h); own windows deliver their messages through platform::Deliver.
  virtual HWND CreateOwnWindow(const WindowCreation& creation) = 0;
  virtual void DestroyOwnWindow(HWND hwnd) = 0;
  virtual void ShowWindow(HWND hwnd, int cmdShow) = 0;
  virtual void SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h,
                            UINT flags) = 0;
  virtual bool GetWindowRect(HWND hwnd, RECT& rect) = 0;
  // Top-level windows in Z order from the top; 0 ends. NextWindow is also asked about a window
  // destroyed during the walk.
  virtual HWND TopWindow() = 0;
  virtual HWND NextWindow(HWND hwnd) = 0;
  virtual bool IsWindowVisible(HWND hwnd) = 0;
  virtual bool IsIconic(HWND hwnd) = 0;
  virtual std::string WindowText(HWND hwnd) = 0;
  virtual void SetWindowText(HWND hwnd, const std::string& text) = 0;
  virtual HWND SetActiveWindow(HWND hwnd) = 0;
  virtual HWND ActiveWindow() = 0;
  virtual void Invalidate(HWND hwnd, const RECT* rect, bool erase) = 0;
  virtual void ClipCursor(const RECT* rect) = 0;
  // The window manager's desktops when it keeps its own (own_desktops.h), those in charge
  // before the last change, and the window that hears of changes; none by default.
  virtual OwnDesktops* Desktops();
  virtual OwnDesktops* DesktopsBefore();
  virtual void FollowDesktops(HWND) {}

  // Painting on an own window, between BeginDrawing and EndDrawing.
  virtual void BeginDrawing(HWND hwnd) = 0;
  virtual void EndDrawing(HWND hwnd) = 0;
  virtual void FillRect(HWND hwnd, const RECT& rect, COLORREF color) = 0;
  // The bitmap is the one behind the handle; a desktop may keep a copy of it under the handle
  // until ForgetBitmap.
  virtual void Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap,
                    int srcX, int srcY) = 0;
  // The handle's bitmap is being deleted.
  virtual void ForgetBitmap(HBITMAP) {}
  virtual void DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format,
                        const Font* font, COLORREF color, bool transparent) = 0;

  // Modal things; each runs a nested loop in which timers and paints keep arriving.
  virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                         UINT style) = 0;
  // Shows the menu with its top-left corner at (x, y); returns the chosen id, 0 for none.
  virtual UINT TrackPopupMenu(HMENU menu, int x, int y, HWND owner) = 0;
  // Returns true on OK with request.text holding the typed text.
  virtual bool RunInputDialog(InputRequest& request) = 0;
  // Shows a running dialog (platform/dialogs.h: its controls are data) and reports what the
  // user does with the User... calls there, until the dialog has ended; returns its result.
  virtual int RunDialog(HWND dialog) = 0;

  // Beeps and sounds.
  virtual void MessageBeep(UINT type) = 0;
  virtual bool PlaySound(const std::string& hostPath, UINT flags) = 0;

  // The loop. WaitForEvents blocks until something arrived (and was delivered or posted);
  // false means nothing ever will again (the display is gone, the script ran out).
  virtual bool WaitForEvents() = 0;
  virtual void SetTimer(HWND hwnd, UINT id, UINT elapseMs) = 0;
  // Ticks just after each turn of the second of Now(); KillTimer stops it as any other.
  virtual void SetSecondTimer(HWND hwnd, UINT id) = 0;
  virtual void KillTimer(HWND hwnd, UINT id) = 0;

  // Files dropped on an own window arrive as WM_DROPFILES once accepted.
  virtual void DragAcceptFiles(HWND hwnd, bool accept) = 0;

  // True when another copy of the program already runs on this desktop for this user.
  virtual bool AnotherInstanceRunning() = 0;

  // Host services with a shared implementation.
  virtual time_t Now();
  // Host paths of the program's own file and of the Windows directory, as the program's
  // layout places them (platform/host/install_layout.h).
  virtual std::string ModuleFileName();
  virtual std::string WindowsDirectory();
  // Starts a program detached from the bar (the default does it on the host). Returns the
  // process id, or -1 when the program could not be started.
  virtual long StartProcess(const ProcessStart& start);
  // Runs argv[0] (a host path, or a name looked up along PATH) and waits for it to end, at most
  // timeoutMs (the default does it on the host).
  virtual HostCommandResult RunCommand(const std::vector<std::string>& argv, int timeoutMs);
  // Starts argv as RunCommand does but returns at once; ended gets the result from the message
  // loop once the command has ended, or has been killed after timeoutMs. False, and ended is
  // never called, when it could not start. The default waits for its end here, on the host.
  virtual bool StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                            std::function<void(const HostCommandResult&)> ended);
  // Ends the session, restarts the desktop or reboots (session_end.h); false when it did not.
  virtual bool ExitSession(UINT returnCode);
  // Asks every titled top-level window of other programs to close, as its close button would,
  // and waits, showing that it does, until all of them have gone, at most timeoutMs or until
  // the user cancels. The default has no other programs.
  virtual ClosingPrograms CloseProgramWindows(int timeoutMs);
  // Asks the session manager, where one runs, to end the session; the default knows none.
  virtual ManagedEnd EndThroughSessionManager();
  // Ends the program as a signal to end does, once the session manager ends the session; the
  // default does nothing.
  virtual void EndProgramWithSession();
  // The name of the window manager that runs, "" for none.
  virtual std::string WindowManagerName();
  // The running window manager's own way to end the session or restart it, tried before the
  // host's commands (session_end.h); empty where it has none, as by default.
  virtual std::function<bool()> WindowManagerWay(SessionEnd end);
  // Starts the program again in place of this process; the default does nothing.
  virtual void RestartProgram();
  virtual unsigned long long FreeMemoryBytes();
  virtual UINT FreeResourcePercent(UINT kind);
};

Backend& backend();
// Runs a command through the desktop (Backend::RunCommand), which normally runs it on the host.
HostCommandResult RunHostCommand(const std::vector<std::string>& argv, int timeoutMs);
// Installs the desktop for this process; the previous one is destroyed.
void InstallBackend(std::unique_ptr<Backend> desktop);

}  // namespace platform

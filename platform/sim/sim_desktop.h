// The simulated desktop: headless and deterministic. A Z-ordered table of windows, a clock that
// tests set and advance, a framebuffer per own window, and a script of answers for every modal
// prompt. Everything the program asked of the desktop is recorded for the tests to read back.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/drop_refusals.h"
#include "platform/sim/dialog_controller.h"
#include "platform/sim/sim_desktops.h"

namespace platform::sim {

struct SimWindow {
  bool own = false;
  std::string title;
  bool visible = false;
  bool iconic = false;
  bool topmost = false;
  bool acceptsFiles = false;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};  // screen rectangle
  long desktop = 0;       // with desktops of its own (KeepDesktops): the window's
  COLORREF background = 0;
  std::vector<uint32_t> pixels;  // own windows: width x height, 0xRRGGBB
};

struct TextRecord {
  HWND window;
  std::string text;
  RECT rect;
  UINT format;
  std::optional<Font> font;
  bool transparent;
};

struct BoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
  int answer;
};

struct MenuEntry {
  UINT flags;
  UINT id;
  std::string text;
  std::vector<MenuEntry> popup;  // the items of a submenu
};

struct MenuRecord {
  HMENU menu;
  int x, y;
  HWND owner;
  std::vector<MenuEntry> items;
};

struct InputRecord {
  InputRequest request;
  bool ok;
};

class SimDesktop : public Backend {
 public:
  // ---- Script: answers to modal prompts, in order. When a queue is empty the defaults are:
  // a message box answers IDOK, a menu chooses nothing, an input prompt is cancelled.
  std::deque<std::function<int(const BoxRecord&)>> boxAnswers;
  std::deque<std::function<UINT(const MenuRecord&)>> menuChoices;
  std::deque<std::function<std::optional<std::string>(const InputRequest&)>> inputAnswers;
  // Steps run one at a time when the loop would otherwise wait with nothing to do; the loop
  // ends once none is left.
  std::deque<std::function<void()>> idleSteps;
  // One script per dialog run, taken in the order the dialogs open (a nested dialog takes the
  // next one while its parent's script waits). A run without a script, or whose script leaves
  // it open, is cancelled.
  std::deque<std::function<void(DialogController&)>> dialogScripts;
  void AnswerBox(int button);
  void ChooseMenu(UINT id);
  void TypeInput(std::optional<std::string> text);

  // ---- Records.
  std::vector<BoxRecord> boxes;
  std::vector<MenuRecord> menus;
  std::vector<InputRecord> inputs;
  std::vector<DialogRecord> dialogs;
  std::vector<TextRecord> texts;
  std::vector<UINT> beeps;
  std::vector<std::string> sounds;
  std::vector<ProcessStart> processes;
  std::vector<std::vector<std::string>> commands;  // host commands run to their end
  std::vector<UINT> sessionEnds;
  std::vector<std::optional<RECT>> clips;
  std::vector<HWND> activations;

  // ---- Settable host answers.
  bool anotherInstance = false;
  long processResult = 4242;        // pid for every start; -1 makes starts fail
  HostCommandResult commandResult;  // the answer to every host command: by default none ran
  bool realProcesses = false;       // starts and commands are recorded and also made on the host
  bool sessionEndRefused = true;
  unsigned long long freeMemory = 8u * 1024 * 1024;
  UINT freeResources[3] = {80, 85, 90};
  std::string moduleFileName = "/opt/pellago/pellago";
  std::string windowsDirectory = "/opt/pellago/windows";

  // ---- Other programs' windows, added on top of the Z order.
  HWND AddWindow(const std::string& title, bool visible = true, bool iconic = false);
  void RemoveWindow(HWND hwnd);
  SimWindow* Window(HWND hwnd);
  // Handles of every window from the top of the Z order.
  std::vector<HWND> ZOrder() const { return zOrder_; }

  // ---- Desktops of its own, as a window manager keeps them: none until this turns them on
  // (before the bar starts, or while it runs: a window manager arriving). Returns them for the
  // test to drive and read. DropDesktops is the manager going; its desktops stay readable as
  // the ones before (DesktopsBefore) until the next change.
  SimDesktops& KeepDesktops(int count);
  void DropDesktops();
  SimDesktops* desktops() { return desktops_.get(); }
  HWND DesktopFollower() const { return desktopFollower_; }

  // ---- Time. The clock starts at SetTime's value and moves only by Advance.
  void SetTime(time_t when);
  // Moves the clock on, firing every timer that falls due, in order, then runs what is pending.
  void Advance(int ms);

  // ---- Input to an own window (client coordinates). Each runs what is pending afterwards.
  void LeftDown(HWND hwnd, int x, int y);
  void LeftUp(HWND hwnd, int x, int y);
  void RightDown(HWND hwnd, int x, int y);
  void MouseMove(HWND hwnd, int x, int y);
  void Click(HWND hwnd, int x, int y);
  void DropFiles(HWND hwnd, const std::vector<std::string>& hostPaths, POINT point,
                 std::vector<RefusedDropName> refused = {});

  // Delivers posted messages and due paints until nothing is left; false once WM_QUIT is next.
  bool RunPending();
  // The colour of one pixel of an own window's framebuffer.
  uint32_t Pixel(HWND hwnd, int x, int y) const;
  bool IsDirty(HWND hwnd) const { return dirty_.contains(hwnd); }

  // ---- Backend.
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
  HWND ActiveWindow() override { return active_; }
  void Invalidate(HWND hwnd, const RECT* rect, bool erase) override;
  void ClipCursor(const RECT* rect) override;
  OwnDesktops* Desktops() override { return desktops_.get(); }
  OwnDesktops* DesktopsBefore() override { return desktopsBefore_.get(); }
  void FollowDesktops(HWND hwnd) override { desktopFollower_ = hwnd; }
  void BeginDrawing(HWND) override {}
  void EndDrawing(HWND) override {}
  void FillRect(HWND hwnd, const RECT& rect, COLORREF color) override;
  void Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP handle, const Bitmap& bitmap, int srcX,
            int srcY) override;
  void DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format, const Font* font,
                COLORREF color, bool transparent) override;
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT style) override;
  UINT TrackPopupMenu(HMENU menu, int x, int y, HWND owner) override;
  bool RunInputDialog(InputRequest& request) override;
  int RunDialog(HWND dialog) override;
  void MessageBeep(UINT type) override { beeps.push_back(type); }
  bool PlaySound(const std::string& hostPath, UINT) override;
  bool WaitForEvents() override;
  void SetTimer(HWND hwnd, UINT id, UINT elapseMs) override;
  void SetSecondTimer(HWND hwnd, UINT id) override;
  void KillTimer(HWND hwnd, UINT id) override;
  void DragAcceptFiles(HWND hwnd, bool accept) override;
  bool AnotherInstanceRunning() override { return anotherInstance; }
  time_t Now() override { return startTime_ + static_cast<time_t>(nowMs_ / 1000); }
  std::string ModuleFileName() override { return moduleFileName; }
  std::string WindowsDirectory() override { return windowsDirectory; }
  long StartProcess(const ProcessStart& start) override;
  HostCommandResult RunCommand(const std::vector<std::string>& argv, int timeoutMs) override;
  // Recorded in commands; answered with commandResult at once unless realProcesses is set.
  bool StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                    std::function<void(const HostCommandResult&)> ended) override;
  bool ExitSession(UINT returnCode) override;
  unsigned long long FreeMemoryBytes() override { return freeMemory; }
  UINT FreeResourcePercent(UINT kind) override { return kind < 3 ? freeResources[kind] : 0; }

  // Timers that are running, by window and id, with their periods; a timer on the turn of the
  // second has the period 1000 and is also in SecondTimers().
  std::map<std::pair<HWND, UINT>, UINT> Timers() const;
  std::set<std::pair<HWND, UINT>> SecondTimers() const;

 private:
  struct Timer {
    UINT period;
    long long due;
    bool onSecond = false;
  };
  HWND AddToTable(SimWindow window, MessageTarget* target);
  void Raise(HWND hwnd);
  std::vector<MenuEntry> Snapshot(HMENU menu) const;
  void PaintDirty();

  std::map<HWND, SimWindow> windows_;
  std::vector<HWND> zOrder_;
  std::set<HWND> dirty_;
  std::map<std::pair<HWND, UINT>, Timer> timers_;
  HWND active_ = 0;
  std::unique_ptr<SimDesktops> desktops_;
  std::unique_ptr<SimDesktops> desktopsBefore_;
  HWND desktopFollower_ = 0;
  time_t startTime_ = 1'700'000'000;
  long long nowMs_ = 0;
};

// Installs a new simulated desktop for this process and returns it.
SimDesktop& Install();

}  // namespace platform::sim

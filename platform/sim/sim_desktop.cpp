/*
 * Plays the desktop for a test in memory: windows are entries in a map beside a separate Z order,
 * drawing goes into pixel arrays or records, and prompts take their answers from queues. Requests
 * change this state at once, but a repaint is only marked in dirty_ and happens when RunPending or
 * WaitForEvents delivers WM_PAINT. Time stands still until Advance moves it from one due timer to
 * the next, running pending work after each. An answer or script must be queued before the call
 * that opens its prompt.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>

#include "platform/desktop_state.h"
#include "platform/dialogs.h"

namespace platform::sim {

SimDesktop& Install() {
  auto desktop = std::make_unique<SimDesktop>();
  // Taken before the move below empties the pointer; the object keeps its address when its
  // ownership passes on.
  SimDesktop& installed = *desktop;
  InstallBackend(std::move(desktop));
  return installed;
}

void SimDesktop::AnswerBox(int button) {
  boxAnswers.push_back([button](const BoxRecord&) { return button; });
}

void SimDesktop::ChooseMenu(UINT id) {
  menuChoices.push_back([id](const MenuRecord&) { return id; });
}

void SimDesktop::TypeInput(std::optional<std::string> text) {
  inputAnswers.push_back([text](const InputRequest&) { return text; });
}

// ---- Window table ---------------------------------------------------------------------------

HWND SimDesktop::AddToTable(SimWindow window, MessageTarget* target) {
  // The handle comes from the shared window table, so messages can find the target by it. When the
  // table gives none, nothing is entered here and the caller gets 0.
  HWND hwnd = state().windows.Add(WindowSlot{target, 0, window.background});
  if (!hwnd) return 0;
  windows_[hwnd] = std::move(window);
  zOrder_.insert(zOrder_.begin(), hwnd);
  return hwnd;
}

SimDesktops& SimDesktop::KeepDesktops(int count) {
  // The replaced set stays alive as the one before, and the set held there until now is destroyed,
  // so a reference from KeepDesktops lasts through one further change but not two.
  desktopsBefore_ = std::move(desktops_);
  desktops_ = std::make_unique<SimDesktops>(*this, count);
  PostDesktopChange(desktopFollower_);
  return *desktops_;
}

void SimDesktop::DropDesktops() {
  desktopsBefore_ = std::move(desktops_);
  PostDesktopChange(desktopFollower_);
}

HWND SimDesktop::AddWindow(const std::string& title, bool visible, bool iconic) {
  SimWindow window;
  window.title = title;
  window.visible = visible;
  window.iconic = iconic;
  window.rect = RECT{100, 100, 400, 300};
  return AddToTable(std::move(window), nullptr);
}

void SimDesktop::RemoveWindow(HWND hwnd) {
  windows_.erase(hwnd);
  std::erase(zOrder_, hwnd);
  dirty_.erase(hwnd);
  if (active_ == hwnd) active_ = 0;
  state().windows.Remove(hwnd);
}

// The pointer stays good while other windows come and go, since map nodes do not move, but not
// past the removal of this window.
SimWindow* SimDesktop::Window(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

void SimDesktop::Raise(HWND hwnd) {
  std::erase(zOrder_, hwnd);
  zOrder_.insert(zOrder_.begin(), hwnd);
}

HWND SimDesktop::CreateOwnWindow(const WindowCreation& creation) {
  SimWindow window;
  window.own = true;
  window.title = creation.title;
  window.style = creation.style;
  window.topmost = (creation.exStyle & WS_EX_TOPMOST) != 0;
  window.background = creation.background;
  window.rect = RECT{static_cast<int16_t>(creation.x), static_cast<int16_t>(creation.y),
                     static_cast<int16_t>(creation.x + creation.w),
                     static_cast<int16_t>(creation.y + creation.h)};
  // One entry per pixel, row by row: a 20 x 10 window gets 200. The drawing methods index by the
  // rectangle's width, so rectangle and array must change together, as SetWindowPos also sees to.
  window.pixels.assign(static_cast<std::size_t>(std::max(0, creation.w)) *
                           static_cast<std::size_t>(std::max(0, creation.h)),
                       creation.background);
  return AddToTable(std::move(window), creation.target);
}

// Forgets the window and its timers, so Advance cannot deliver WM_TIMER to a dead handle. Unlike
// RemoveWindow, it leaves the slot in state().windows alone.
void SimDesktop::DestroyOwnWindow(HWND hwnd) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    it = it->first.first == hwnd ? timers_.erase(it) : std::next(it);
  }
  windows_.erase(hwnd);
  std::erase(zOrder_, hwnd);
  dirty_.erase(hwnd);
  if (active_ == hwnd) active_ = 0;
}

void SimDesktop::ShowWindow(HWND hwnd, int cmdShow) {
  SimWindow* window = Window(hwnd);
  if (!window) return;
  switch (cmdShow) {
    case SW_HIDE:
      window->visible = false;
      return;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      window->visible = true;
      window->iconic = true;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      window->visible = true;
      window->iconic = false;
      break;
    default:
      // Other commands show the window but keep its iconic state, so SW_SHOW on a minimised window
      // leaves it minimised.
      window->visible = true;
  }
  if (window->own) {
    // An own window is only marked for painting here; its place in the Z order and the active
    // window stay as they were.
    dirty_.insert(hwnd);
  } else if (cmdShow == SW_SHOW || cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE) {
    // As on the desktop it stands for, these commands bring another program's window to the
    // top and make it the active one (not recorded as an activation the program asked for).
    Raise(hwnd);
    active_ = hwnd;
  }
}

void SimDesktop::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int w, int h, UINT flags) {
  SimWindow* window = Window(hwnd);
  if (!window) return;
  if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    window->topmost = insertAfter == HWND_TOPMOST;
  }
  // The old size is read before the left and top edges move, so a move without a resize keeps it:
  // 100..400 moved to x 50 becomes 50..350.
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  if (!(flags & SWP_NOMOVE)) {
    window->rect.left = static_cast<int16_t>(x);
    window->rect.top = static_cast<int16_t>(y);
  }
  if (!(flags & SWP_NOSIZE)) {
    width = std::max(0, w);
    height = std::max(0, h);
    if (window->own) {
      // A resize throws away what was drawn and starts from the background, hence the mark for a
      // repaint.
      window->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            window->background);
      dirty_.insert(hwnd);
    }
  }
  window->rect.right = static_cast<int16_t>(window->rect.left + width);
  window->rect.bottom = static_cast<int16_t>(window->rect.top + height);
  if (!(flags & SWP_NOZORDER)) Raise(hwnd);
}

bool SimDesktop::GetWindowRect(HWND hwnd, RECT& rect) {
  SimWindow* window = Window(hwnd);
  if (!window) return false;
  rect = window->rect;
  return true;
}

HWND SimDesktop::TopWindow() {
  return zOrder_.empty() ? 0 : zOrder_.front();
}

HWND SimDesktop::NextWindow(HWND hwnd) {
  auto it = std::find(zOrder_.begin(), zOrder_.end(), hwnd);
  if (it == zOrder_.end() || std::next(it) == zOrder_.end()) return 0;
  return *std::next(it);
}

bool SimDesktop::IsWindowVisible(HWND hwnd) {
  SimWindow* window = Window(hwnd);
  // Without desktops of its own the visible flag decides alone; with them the window must also
  // stand on the current one, a test that own windows pass on any desktop.
  return window && window->visible && (!desktops_ || desktops_->OnCurrent(hwnd));
}

bool SimDesktop::IsIconic(HWND hwnd) {
  SimWindow* window = Window(hwnd);
  return window && window->iconic;
}

std::string SimDesktop::WindowText(HWND hwnd) {
  SimWindow* window = Window(hwnd);
  return window ? window->title : std::string();
}

void SimDesktop::SetWindowText(HWND hwnd, const std::string& text) {
  if (SimWindow* window = Window(hwnd)) window->title = text;
}

HWND SimDesktop::SetActiveWindow(HWND hwnd) {
  HWND previous = active_;
  // An unknown handle changes nothing and is not recorded as an activation.
  if (!Window(hwnd)) return previous;
  active_ = hwnd;
  activations.push_back(hwnd);
  Raise(hwnd);
  return previous;
}

void SimDesktop::Invalidate(HWND hwnd, const RECT*, bool) {
  // Dirtiness is kept per window, not per rectangle, so several calls before the next paint lead
  // to one WM_PAINT.
  if (SimWindow* window = Window(hwnd); window && window->own) dirty_.insert(hwnd);
}

void SimDesktop::ClipCursor(const RECT* rect) {
  clips.push_back(rect ? std::optional<RECT>(*rect) : std::nullopt);
}

// ---- Framebuffer ------------------------------------------------------------------------------

void SimDesktop::FillRect(HWND hwnd, const RECT& rect, COLORREF color) {
  SimWindow* window = Window(hwnd);
  if (!window || !window->own) return;
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  // A COLORREF holds red in its lowest byte, while the framebuffer holds it in the highest of
  // three: RGB(255, 128, 0) is 0x0080FF and is stored as 0xFF8000.
  uint32_t rgb = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  // The rectangle is in client coordinates and is clipped to the window; its right and bottom
  // edges are not filled.
  for (int y = std::max<int>(0, rect.top); y < std::min<int>(height, rect.bottom); ++y) {
    for (int x = std::max<int>(0, rect.left); x < std::min<int>(width, rect.right); ++x) {
      window->pixels[static_cast<std::size_t>(y) * width + x] = rgb;
    }
  }
}

void SimDesktop::Blit(HWND hwnd, int x, int y, int w, int h, HBITMAP, const Bitmap& bitmap,
                      int srcX, int srcY) {
  SimWindow* window = Window(hwnd);
  if (!window || !window->own) return;
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  for (int row = 0; row < h; ++row) {
    int sy = srcY + row, dy = y + row;
    if (sy < 0 || sy >= bitmap.height || dy < 0 || dy >= height) continue;
    for (int col = 0; col < w; ++col) {
      int sx = srcX + col, dx = x + col;
      // Clipping goes pixel by pixel, so source and target stay in step: with x = -2 and srcX = 0,
      // columns 0 and 1 are skipped and source column 2 lands at the window's column 0.
      if (sx < 0 || sx >= bitmap.width || dx < 0 || dx >= width) continue;
      window->pixels[static_cast<std::size_t>(dy) * width + dx] =
          bitmap.pixels[static_cast<std::size_t>(sy) * bitmap.width + sx];
    }
  }
}

void SimDesktop::DrawText(HWND hwnd, const std::string& text, const RECT& rect, UINT format,
                          const Font* font, COLORREF, bool transparent) {
  // No glyphs are drawn, so text never shows in Pixel. The font is copied because the record
  // outlives the caller's pointer.
  texts.push_back(TextRecord{hwnd, text, rect, format,
                             font ? std::optional<Font>(*font) : std::nullopt, transparent});
}

uint32_t SimDesktop::Pixel(HWND hwnd, int x, int y) const {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return 0;
  const SimWindow& window = it->second;
  int width = window.rect.right - window.rect.left;
  int height = window.rect.bottom - window.rect.top;
  // Outside the window the answer is 0, the same value a black pixel gives.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return window.pixels[static_cast<std::size_t>(y) * width + x];
}

// ---- Modal prompts ----------------------------------------------------------------------------

int SimDesktop::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT style) {
  BoxRecord record{owner, text, caption, style, IDOK};
  boxes.push_back(record);
  // An index, not a reference: the answer function may open another box, and the vector may then
  // move its elements.
  std::size_t at = boxes.size() - 1;
  if (!boxAnswers.empty()) {
    auto answer = std::move(boxAnswers.front());
    // The answer leaves the queue before it runs, so a box opened from inside it takes the next
    // one.
    boxAnswers.pop_front();
    boxes[at].answer = answer(record);
  }
  return boxes[at].answer;
}

// Copies the menu with its submenus, so the record keeps what was offered even if the program
// later changes or destroys the menu. An unknown handle gives an empty list.
std::vector<MenuEntry> SimDesktop::Snapshot(HMENU menu) const {
  std::vector<MenuEntry> entries;
  const Menu* found = state().menus.Find(menu);
  if (!found) return entries;
  for (const MenuItem& item : found->items) {
    entries.push_back(MenuEntry{item.flags, item.id, item.text,
                                item.popup ? Snapshot(item.popup) : std::vector<MenuEntry>{}});
  }
  return entries;
}

UINT SimDesktop::TrackPopupMenu(HMENU menu, int x, int y, HWND owner) {
  MenuRecord record{menu, x, y, owner, Snapshot(menu)};
  menus.push_back(record);
  if (menuChoices.empty()) return 0;
  auto choose = std::move(menuChoices.front());
  menuChoices.pop_front();
  return choose(record);
}

bool SimDesktop::RunInputDialog(InputRequest& request) {
  std::optional<std::string> typed;
  if (!inputAnswers.empty()) {
    auto answer = std::move(inputAnswers.front());
    inputAnswers.pop_front();
    typed = answer(request);
  }
  // The typed text is cut to the limit, counted in bytes: with maxChars 3, "abcdef" becomes "abc".
  // On cancel the request keeps the text it came with.
  if (typed) request.text = typed->substr(0, static_cast<std::size_t>(request.maxChars));
  // Recorded only after the answer, so the record holds the accepted text; a prompt opened from
  // inside the answer function is listed before this one.
  inputs.push_back(InputRecord{request, typed.has_value()});
  return typed.has_value();
}

// Records the dialog as shown, lets its script act, cancels it if it is still open, then records
// its closing state and result. Nested dialogs come through here again while the outer script
// waits.
int SimDesktop::RunDialog(HWND dialog) {
  const RunningDialog* running = FindDialog(dialog);
  if (!running) return IDCANCEL;
  DialogRecord record;
  record.dialog = dialog;
  record.owner = running->owner;
  record.resourceId = running->resourceId;
  record.caption = running->caption;
  record.colors = running->colors;
  record.shown = DialogController::Snapshot(dialog);
  // Nested runs append to dialogs too, so this run finds its own record again by index.
  std::size_t at = dialogs.size();
  dialogs.push_back(std::move(record));

  RunPending();
  if (!dialogScripts.empty()) {
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    DialogController controller(*this, dialog);
    script(controller);
  }
  // Looks the dialog up afresh each time, since the script or pending messages may have ended it;
  // a dialog no longer found counts as ended.
  auto ended = [dialog] {
    const RunningDialog* found = FindDialog(dialog);
    return !found || found->ended;
  };
  if (!ended()) {
    UserCancelled(dialog);
    RunPending();
  }
  // A dialog that would not take Cancel is ended all the same.
  if (!ended()) EndRunningDialog(dialog, IDCANCEL);
  running = FindDialog(dialog);
  dialogs[at].closed = DialogController::Snapshot(dialog);
  dialogs[at].result = running ? running->result : IDCANCEL;
  return dialogs[at].result;
}

bool SimDesktop::PlaySound(const std::string& hostPath, UINT) {
  sounds.push_back(hostPath);
  return true;
}

// ---- Loop and time ----------------------------------------------------------------------------

void SimDesktop::PaintDirty() {
  while (!dirty_.empty()) {
    HWND hwnd = *dirty_.begin();
    // The mark goes before the paint is delivered, so an Invalidate made while painting is kept
    // for another round. A hidden window loses its mark unpainted, and ShowWindow marks it again.
    dirty_.erase(dirty_.begin());
    SimWindow* window = Window(hwnd);
    if (window && window->visible) Deliver(hwnd, WM_PAINT, 0, 0);
  }
}

bool SimDesktop::RunPending() {
  // Handling a message may dirty windows and painting may post messages, so the two alternate
  // until neither leaves work.
  for (;;) {
    if (!DeliverPosted()) return false;
    if (dirty_.empty()) return true;
    PaintDirty();
  }
}

// Does at most one kind of work per call: posted messages are left for the loop to deliver, then
// come paints, then a single idle step. False tells the loop that nothing can happen any more.
bool SimDesktop::WaitForEvents() {
  if (!state().posted.empty()) return true;
  if (!dirty_.empty()) {
    PaintDirty();
    return true;
  }
  if (idleSteps.empty()) return false;
  auto step = std::move(idleSteps.front());
  idleSteps.pop_front();
  step();
  return true;
}

void SimDesktop::SetTimer(HWND hwnd, UINT id, UINT elapseMs) {
  // At least 1 ms: with a period of 0 the due time would not move on, and Advance would not come
  // to an end. Setting a running timer again replaces it and restarts its period.
  UINT period = std::max<UINT>(1, elapseMs);
  timers_[{hwnd, id}] = Timer{period, nowMs_ + period};
}

void SimDesktop::SetSecondTimer(HWND hwnd, UINT id) {
  // The clock starts on a whole second, so its turns are the multiples of 1000 ms.
  timers_[{hwnd, id}] = Timer{1000, (nowMs_ / 1000 + 1) * 1000, true};
}

void SimDesktop::KillTimer(HWND hwnd, UINT id) {
  timers_.erase({hwnd, id});
}

std::map<std::pair<HWND, UINT>, UINT> SimDesktop::Timers() const {
  std::map<std::pair<HWND, UINT>, UINT> running;
  for (const auto& [key, timer] : timers_) running[key] = timer.period;
  return running;
}

std::set<std::pair<HWND, UINT>> SimDesktop::SecondTimers() const {
  std::set<std::pair<HWND, UINT>> onSecond;
  for (const auto& [key, timer] : timers_) {
    if (timer.onSecond) onSecond.insert(key);
  }
  return onSecond;
}

void SimDesktop::SetTime(time_t when) {
  startTime_ = when;
  nowMs_ = 0;
  // Due times count from the clock's start, which has just moved, so each timer begins a full
  // period again and none fires for the jump.
  for (auto& [key, timer] : timers_) timer.due = timer.period;
}

// Steps the clock to each due time in turn, so handlers see the moment their timer fell due. From
// 0 with a 400 ms timer, Advance(1000) fires at 400 and 800, leaves the clock at 1000 and the
// timer due at 1200.
void SimDesktop::Advance(int ms) {
  long long end = nowMs_ + std::max(0, ms);
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return a.second.due < b.second.due;
    });
    if (next == timers_.end() || next->second.due > end) break;
    nowMs_ = next->second.due;
    // Rescheduled, and its key copied, before delivery: the handler may kill or reset this timer,
    // after which the iterator could not be used. The next round searches anew for the same
    // reason.
    next->second.due += next->second.period;
    auto [hwnd, id] = next->first;
    Deliver(hwnd, WM_TIMER, id, 0);
    RunPending();
  }
  nowMs_ = end;
  RunPending();
}

// ---- Input ------------------------------------------------------------------------------------

void SimDesktop::LeftDown(HWND hwnd, int x, int y) {
  // The position is packed as in Windows, x in the low word and y in the high: (5, 3) gives
  // 0x00030005. A negative coordinate keeps its 16-bit pattern, so -1 travels as 0xFFFF.
  Deliver(hwnd, WM_LBUTTONDOWN, 1, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  RunPending();
}

void SimDesktop::LeftUp(HWND hwnd, int x, int y) {
  Deliver(hwnd, WM_LBUTTONUP, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  RunPending();
}

void SimDesktop::RightDown(HWND hwnd, int x, int y) {
  Deliver(hwnd, WM_RBUTTONDOWN, 2, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  RunPending();
}

void SimDesktop::MouseMove(HWND hwnd, int x, int y) {
  Deliver(hwnd, WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  RunPending();
}

void SimDesktop::Click(HWND hwnd, int x, int y) {
  // Pending work runs between press and release, so a window can repaint or open a prompt before
  // the button comes up.
  LeftDown(hwnd, x, y);
  LeftUp(hwnd, x, y);
}

void SimDesktop::DragAcceptFiles(HWND hwnd, bool accept) {
  if (SimWindow* window = Window(hwnd)) window->acceptsFiles = accept;
}

void SimDesktop::DropFiles(HWND hwnd, const std::vector<std::string>& hostPaths, POINT point,
                           std::vector<RefusedDropName> refused) {
  SimWindow* window = Window(hwnd);
  // Files dropped on a window that has not asked for them through DragAcceptFiles are ignored.
  if (!window || !window->acceptsFiles) return;
  PostDrop(hwnd, hostPaths, point, std::move(refused));
  RunPending();
}

// ---- Host services ----------------------------------------------------------------------------

long SimDesktop::StartProcess(const ProcessStart& start) {
  processes.push_back(start);
  return realProcesses ? Backend::StartProcess(start) : processResult;
}

HostCommandResult SimDesktop::RunCommand(const std::vector<std::string>& argv, int timeoutMs) {
  commands.push_back(argv);
  return realProcesses ? Backend::RunCommand(argv, timeoutMs) : commandResult;
}

bool SimDesktop::StartCommand(const std::vector<std::string>& argv, int timeoutMs,
                              std::function<void(const HostCommandResult&)> ended) {
  commands.push_back(argv);
  if (realProcesses) return Backend::StartCommand(argv, timeoutMs, std::move(ended));
  if (!commandResult.started) return false;
  // The callback runs before this returns, so a caller must have its state ready beforehand. When
  // the command did not start, it is not called at all.
  ended(commandResult);
  return true;
}

bool SimDesktop::ExitSession(UINT returnCode) {
  sessionEnds.push_back(returnCode);
  return !sessionEndRefused;
}

}  // namespace platform::sim

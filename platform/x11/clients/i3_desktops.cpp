#include "platform/x11/clients/i3_desktops.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/client_windows.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

using wm_ipc::I3Connection;
using wm_ipc::I3Message;

// A socket's path is short; a longer property is no path.
constexpr long kLongestPath = 4096;

std::string SocketPath() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string path;
  if (XGetWindowProperty(XDisplay(), RootXWindow(), XAtom("I3_SOCKET_PATH"), 0, kLongestPath / 4,
                         False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 8 && remaining == 0) {
    path.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return path;
}

}  // namespace

std::unique_ptr<I3Desktops> I3Desktops::Connect(ClientWindows& clients) {
  std::string path = SocketPath();
  if (path.empty()) return nullptr;
  I3Connection commands = I3Connection::Open(path);
  I3Connection events = I3Connection::Open(path);
  if (!commands.IsOpen() || !events.IsOpen()) return nullptr;
  std::optional<std::string> subscribed =
      events.Ask(I3Message::Subscribe, wm_ipc::SubscribeToChanges());
  if (!subscribed || subscribed->find("true") == std::string::npos) return nullptr;
  return std::unique_ptr<I3Desktops>(
      new I3Desktops(clients, std::move(commands), std::move(events)));
}

I3Desktops::I3Desktops(ClientWindows& clients, I3Connection commands, I3Connection events)
    : clients_(clients), commands_(std::move(commands)), events_(std::move(events)) {
  Fl::add_fd(events_.Fd(), FL_READ, OnEvents, this);
}

I3Desktops::~I3Desktops() {
  if (events_.IsOpen()) Fl::remove_fd(events_.Fd());
}

void I3Desktops::Lost() {
  if (events_.IsOpen()) Fl::remove_fd(events_.Fd());
  events_.Close();
  commands_.Close();
  failed_ = true;
  NoteChange();
  expected_.reset();
}

void I3Desktops::OnEvents(int, void* self) {
  auto* desktops = static_cast<I3Desktops*>(self);
  do {
    std::optional<wm_ipc::I3Reply> event = desktops->events_.Read();
    if (!event || event->type == (wm_ipc::kEventBit | wm_ipc::kShutdownEvent)) {
      desktops->Lost();
      return;
    }
    if (event->type == (wm_ipc::kEventBit | wm_ipc::kWorkspaceEvent)) desktops->expected_.reset();
    desktops->stale_ = true;
    desktops->NoteChange();
  } while (desktops->events_.Readable());
}

bool I3Desktops::Run(const std::string& command) {
  std::optional<std::string> reply = commands_.Ask(I3Message::RunCommand, command);
  if (!reply) {
    Lost();
    return false;
  }
  stale_ = true;
  return wm_ipc::CommandsSucceeded(*reply);
}

const wm_ipc::I3Workspaces& I3Desktops::Tree() {
  if (!stale_ || !commands_.IsOpen()) return tree_;
  stale_ = false;
  std::optional<std::string> reply = commands_.Ask(I3Message::GetTree, "");
  std::optional<wm_ipc::I3Workspaces> read = reply ? wm_ipc::ReadTree(*reply) : std::nullopt;
  if (!read) {
    Lost();
    return tree_;
  }
  tree_ = std::move(*read);
  for (auto waiting = waitingMoves_.begin(); waiting != waitingMoves_.end();) {
    const wm_ipc::I3Window* window = nullptr;
    for (const wm_ipc::I3Window& each : tree_.windows) {
      if (each.xWindow == waiting->first) window = &each;
    }
    if (!window) {
      ++waiting;
      continue;
    }
    // The tree is read again at the next question, with the window where it went.
    Run(wm_ipc::MoveCommand(window->conId, waiting->second));
    waiting = waitingMoves_.erase(waiting);
  }
  return tree_;
}

const wm_ipc::I3Window* I3Desktops::Find(Window xid) {
  if (!xid) return nullptr;
  for (const wm_ipc::I3Window& window : Tree().windows) {
    if (window.xWindow == xid) return &window;
  }
  return nullptr;
}

int I3Desktops::Current() {
  if (expected_) return *expected_;
  int focused = Tree().focused;
  return focused > 0 ? focused - 1 : static_cast<int>(kNoDesktop);
}

void I3Desktops::SwitchTo(int desktop) {
  if (desktop < 0 || failed_) return;
  // A switch i3 refuses leaves the screens to the bar.
  if (Run(wm_ipc::SwitchCommand(desktop + 1))) {
    expected_ = desktop;
  } else {
    Lost();
  }
}

long I3Desktops::DesktopOf(HWND hwnd) {
  const wm_ipc::I3Window* window = Find(clients_.XidOf(hwnd));
  if (!window || window->workspace == wm_ipc::kNoWorkspace) return kNoDesktop;
  return window->sticky ? kEveryDesktop : window->workspace - 1;
}

void I3Desktops::MoveTo(HWND hwnd, int desktop) {
  if (desktop < 0 || failed_) return;
  Window xid = clients_.XidOf(hwnd);
  if (const wm_ipc::I3Window* window = Find(xid)) {
    Run(wm_ipc::MoveCommand(window->conId, desktop + 1));
  } else if (xid) {
    // Hidden by the bar, i3 does not hold it: it moves once i3 has taken it again.
    waitingMoves_[xid] = desktop + 1;
  }
}

bool I3Desktops::Activate(HWND hwnd) {
  if (failed_) return false;
  const wm_ipc::I3Window* window = Find(clients_.XidOf(hwnd));
  return window && Run(wm_ipc::FocusCommand(window->conId));
}

}  // namespace platform::x11

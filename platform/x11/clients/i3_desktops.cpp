/*
 * Drives i3's workspaces over its IPC socket from the FLTK event loop. Connect finds the socket
 * through a root property and builds the object; after that, FLTK calls OnEvents and OnAnswers
 * when a socket has data. Both read and then call Watch, because the descriptors to be watched can
 * change with what was read. Questions about a window go through Find and so through Tree, which
 * also sends off the moves that were waiting for i3 to hold their window.
 */
#include "platform/x11/clients/i3_desktops.h"

#include <FL/Fl.H>
#include <X11/Xatom.h>

#include "platform/x11/clients/client_windows.h"
#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

// A socket's path is short; a longer property is no path.
constexpr long kLongestPath = 4096;

}  // namespace

std::string I3SocketPath() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string path;
  // The length is asked in 32-bit units, so 4096 / 4 = 1024 units cover 4096 bytes. A value with
  // bytes remaining beyond that is refused, not cut short.
  if (XGetWindowProperty(XDisplay(), RootXWindow(), XAtom("I3_SOCKET_PATH"), 0, kLongestPath / 4,
                         False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 8 && remaining == 0) {
    path.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return path;
}

std::unique_ptr<I3Desktops> I3Desktops::Connect(ClientWindows& clients) {
  std::string path = I3SocketPath();
  if (path.empty()) return nullptr;
  std::unique_ptr<I3Desktops> desktops(new I3Desktops(clients));
  // The callback holds the bare pointer because ownership passes to the caller while the object
  // stays at the same address. It is handed over before screens_ is assigned, and Watch allows for
  // a null screens_.
  desktops->screens_ = wm_ipc::I3Screens::Connect(path, [raw = desktops.get()] {
    raw->NoteChange();
    raw->Watch();
  });
  if (!desktops->screens_) return nullptr;
  desktops->Watch();
  return desktops;
}

I3Desktops::I3Desktops(ClientWindows& clients) : clients_(clients) {}

I3Desktops::~I3Desktops() {
  // FLTK holds a bare pointer to this object for each watched descriptor, so both must be removed
  // before the object goes.
  for (int fd : {watched_, watchedAnswers_}) {
    if (fd >= 0) Fl::remove_fd(fd);
  }
}

// Watches the events' socket while there is one, and the commands' while the answer to a
// switch is awaited.
void I3Desktops::Watch() {
  // A descriptor of -1 stands for none. When it goes from 7 to -1, 7 is removed and nothing is
  // added; when it stays 7, FLTK is left alone.
  auto watch = [this](int& watched, int fd, Fl_FD_Handler handler) {
    if (fd == watched) return;
    if (watched >= 0) Fl::remove_fd(watched);
    watched = fd;
    if (fd >= 0) Fl::add_fd(fd, FL_READ, handler, this);
  };
  watch(watched_, screens_ ? screens_->EventsFd() : -1, OnEvents);
  watch(watchedAnswers_, screens_ ? screens_->AnswersFd() : -1, OnAnswers);
}

void I3Desktops::OnEvents(int, void* self) {
  auto* desktops = static_cast<I3Desktops*>(self);
  desktops->screens_->ReadEvents();
  desktops->Watch();
}

void I3Desktops::OnAnswers(int, void* self) {
  auto* desktops = static_cast<I3Desktops*>(self);
  desktops->screens_->ReadAnswers();
  desktops->Watch();
}

const wm_ipc::I3Workspaces& I3Desktops::Tree() {
  const wm_ipc::I3Workspaces& tree = screens_->Tree();
  // Waiting moves are tried only when a fresh tree has come, since an unchanged tree cannot hold a
  // window it lacked before.
  if (!screens_->TakeFreshTree()) return tree;
  for (auto waiting = waitingMoves_.begin(); waiting != waitingMoves_.end();) {
    const wm_ipc::I3Window* window = nullptr;
    for (const wm_ipc::I3Window& each : tree.windows) {
      if (each.xWindow == waiting->first) window = &each;
    }
    if (!window) {
      ++waiting;
      continue;
    }
    // At the next question the tree has the window where it went.
    screens_->MoveTo(*window, waiting->second);
    waiting = waitingMoves_.erase(waiting);
  }
  return tree;
}

const wm_ipc::I3Window* I3Desktops::Find(Window xid) {
  if (!xid) return nullptr;
  for (const wm_ipc::I3Window& window : Tree().windows) {
    if (window.xWindow == xid) return &window;
  }
  return nullptr;
}

int I3Desktops::Current() {
  return screens_->Current();
}

void I3Desktops::SwitchTo(int desktop) {
  screens_->SwitchTo(desktop);
  // A switch can open a wait for an answer, so the commands' socket may need watching from here
  // on.
  Watch();
}

long I3Desktops::DesktopOf(HWND hwnd) {
  return screens_->DesktopOf(Find(clients_.XidOf(hwnd)));
}

void I3Desktops::MoveTo(HWND hwnd, int desktop) {
  if (desktop < 0 || screens_->Failed()) return;
  Window xid = clients_.XidOf(hwnd);
  if (const wm_ipc::I3Window* window = Find(xid)) {
    screens_->MoveTo(*window, desktop);
  } else if (xid) {
    // Hidden by the bar, i3 does not hold it: it moves once i3 has taken it again.
    waitingMoves_[xid] = desktop;
  }
}

bool I3Desktops::Activate(HWND hwnd) {
  if (screens_->Failed()) return false;
  const wm_ipc::I3Window* window = Find(clients_.XidOf(hwnd));
  return window && screens_->Focus(*window);
}

}  // namespace platform::x11

#include "platform/x11/xlib/x_events.h"

#include <FL/Fl.H>

#include <utility>
#include <vector>

#include "platform/x11/xlib/x_display.h"

namespace platform::x11 {

namespace {

struct Registered {
  int id;
  XEventHandler handler;
};

std::vector<Registered>& handlers() {
  static std::vector<Registered> registered;
  return registered;
}

int Dispatch(void* event, void*) {
  // A handler may add or remove handlers; work on a copy of the list.
  std::vector<Registered> current = handlers();
  for (const Registered& entry : current) {
    if (entry.handler(*static_cast<const XEvent*>(event))) return 1;
  }
  return 0;
}

}  // namespace

int AddXEventHandler(XEventHandler handler) {
  static int nextId = 1;
  if (handlers().empty()) Fl::add_system_handler(Dispatch, nullptr);
  handlers().push_back(Registered{nextId, std::move(handler)});
  return nextId++;
}

void RemoveXEventHandler(int id) {
  std::erase_if(handlers(), [id](const Registered& entry) { return entry.id == id; });
  if (handlers().empty()) Fl::remove_system_handler(Dispatch);
}

void SelectRootEvents(long mask) {
  // FLTK selects root events of its own (the work area); keep them.
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XDisplay(), RootXWindow(), &attributes)) return;
  if ((attributes.your_event_mask | mask) == attributes.your_event_mask) return;
  XSelectInput(XDisplay(), RootXWindow(), attributes.your_event_mask | mask);
}

}  // namespace platform::x11

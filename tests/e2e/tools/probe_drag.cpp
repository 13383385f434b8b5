// A file manager's drag of files onto a window, over XDND: the target's XdndAware, the source's
// XdndSelection and type list, XdndEnter, one XdndPosition (root coordinates), the target's
// XdndStatus, then XdndDrop, the uri-list handed over on request, and XdndFinished; or
// XdndLeave when the target refuses.
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "xprobe.h"

namespace xprobe {

namespace {

// The highest protocol version spoken here. Drag talks the lower of this and the target's own: a
// target that announces 4 is spoken to in 4, one that announces 6 in 5.
constexpr long kNewestVersion = 5;

// The result that Drag and AnswerRequest fill in and Json prints. A version of 0 means that no
// drag was started.
struct Outcome {
  long version = 0;
  bool accepted = false;
  Atom action = None;
  std::vector<std::string> requested;  // the types the target asked for, in order
  bool finished = false;
};

// Splits the option at its commas and skips empty names, so "text/uri-list,,text/plain" gives two
// atoms. The order counts: the first three types travel in XdndEnter itself.
std::vector<Atom> OfferedTypes(const Args& args) {
  std::vector<Atom> types;
  std::istringstream names(args.Option("types", "text/uri-list"));
  for (std::string name; std::getline(names, name, ',');) {
    if (!name.empty()) types.push_back(AtomOf(name));
  }
  return types;
}

// The uri-list as the target gets it: one line each, CR LF after every line.
std::string UriList(const Args& args) {
  std::string list;
  // The first three arguments are the window and the point, so the list begins with the fourth.
  for (std::size_t i = 3; i < args.positional.size(); ++i) list += args.positional[i] + "\r\n";
  return list;
}

// A missing or an empty property gives 0, which Drag takes as a target that knows no XDND.
long AwareVersion(Window target) {
  auto aware = LongProperty(target, AtomOf("XdndAware"), XA_ATOM);
  return aware && !aware->empty() ? (*aware)[0] : 0;
}

Window SourceWindow() {
  Display* display = Connect();
  // The window is never mapped: it only owns the selection and names the source in the messages.
  // Its property changes must be selected, or ServerTime would wait for an event that never comes.
  Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, source, PropertyChangeMask);
  return source;
}

// A timestamp of the server's: the time of a change to one of our own properties.
Time ServerTime(Window source, std::chrono::steady_clock::time_point deadline) {
  Atom stamp = AtomOf("_PELLAGO_DRAG_TIME");
  // Appending nothing leaves the property's contents as they are, yet the server still reports a
  // change, and that event carries its time.
  XChangeProperty(Connect(), source, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  // Other events read here are dropped. Drag calls this before it owns the selection, so no
  // request for the list can be among them.
  while (NextEvent(event, deadline)) {
    if (event.type == PropertyNotify && event.xproperty.atom == stamp) return event.xproperty.time;
  }
  return CurrentTime;
}

// The message has room for five longs and the copy checks no bound, so pass at most five. Items
// not given stay 0.
void SendXdnd(Window target, const char* message, std::initializer_list<long> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = AtomOf(message);
  event.xclient.format = 32;
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  // With an empty event mask the server delivers the event to the client that created the target,
  // whatever events that client has selected.
  XSendEvent(Connect(), target, False, NoEventMask, &event);
  XFlush(Connect());
}

// Hands the uri-list over in the type asked for, when it is one offered; TARGETS lists them.
void AnswerRequest(const XSelectionRequestEvent& request, const std::vector<Atom>& types,
                   const std::string& list, Outcome& outcome) {
  Display* display = Connect();
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Older requestors may name no property; by convention the answer then goes into one named after
  // the target type.
  reply.property = request.property ? request.property : request.target;
  bool offered = std::find(types.begin(), types.end(), request.target) != types.end();
  if (request.selection != AtomOf("XdndSelection")) {
    // None as the property tells the requestor that it gets nothing. A request for another
    // selection is not noted in the outcome.
    reply.property = None;
  } else if (request.target == AtomOf("TARGETS")) {
    // The answer lists TARGETS itself before the offered types. Such a question is not counted
    // among the requested types.
    std::vector<Atom> targets{AtomOf("TARGETS")};
    targets.insert(targets.end(), types.begin(), types.end());
    XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()),
                    static_cast<int>(targets.size()));
  } else if (offered) {
    outcome.requested.push_back(AtomName(request.target));
    XChangeProperty(display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()),
                    static_cast<int>(list.size()));
  } else {
    // A type that was not offered is noted too, so the printed list shows what the target tried as
    // well as what it got.
    outcome.requested.push_back(AtomName(request.target));
    reply.property = None;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

// The target names itself in the first item of XdndStatus and XdndFinished; comparing it keeps out
// messages about another window.
bool IsXdndFrom(const XEvent& event, Window target, const char* message) {
  return event.type == ClientMessage && event.xclient.message_type == AtomOf(message) &&
         static_cast<Window>(event.xclient.data.l[0]) == target;
}

std::string Json(const Outcome& outcome) {
  std::string requested = "[";
  for (std::size_t i = 0; i < outcome.requested.size(); ++i) {
    requested += (i ? ", " : "") + JsonString(outcome.requested[i]);
  }
  requested += "]";
  std::ostringstream out;
  out << "{\"aware\": " << (outcome.version ? "true" : "false")
      << ", \"version\": " << outcome.version
      << ", \"accepted\": " << (outcome.accepted ? "true" : "false")
      << ", \"action\": " << JsonString(AtomName(outcome.action))
      << ", \"requested\": " << requested
      << ", \"finished\": " << (outcome.finished ? "true" : "false") << "}";
  return out.str();
}

}  // namespace

int Drag(const Args& args) {
  IgnoreXErrors();
  if (args.positional.size() < 4) return kUsage;
  Display* display = Connect();
  Window target = ParseWindow(args.positional[0]);
  int x = std::atoi(args.positional[1].c_str()), y = std::atoi(args.positional[2].c_str());
  std::vector<Atom> types = OfferedTypes(args);
  std::string list = UriList(args);
  auto deadline = DeadlineAfter(args.Timeout());

  Outcome outcome;
  // Below version 3, or with no type to offer, nothing is sent: the outcome is printed with
  // version 0 and "aware" false, and the run still counts as done.
  outcome.version = std::min(AwareVersion(target), kNewestVersion);
  if (outcome.version < 3 || types.empty()) {
    outcome.version = 0;
    std::printf("%s\n", Json(outcome).c_str());
    return kDone;
  }
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, target, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);

  Window source = SourceWindow();
  // The time is fetched before the selection is taken, and the same time goes into XdndPosition
  // and XdndDrop, so that the target can ask for the data as of that moment.
  Time time = ServerTime(source, deadline);
  XSetSelectionOwner(display, AtomOf("XdndSelection"), source, time);
  // XdndEnter has room for three types only. A longer list must be on the source window before the
  // message goes out, since the target may read it as soon as the message arrives.
  if (types.size() > 3) {
    XChangeProperty(display, source, AtomOf("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()),
                    static_cast<int>(types.size()));
  }
  // Slots without a type are filled with 0, which is None.
  auto type = [&types](std::size_t i) {
    return i < types.size() ? static_cast<long>(types[i]) : 0;
  };
  long moreTypes = types.size() > 3 ? 1 : 0;
  // The version sits in the top byte and the lowest bit says that XdndTypeList holds the full
  // list: version 5 with four types gives 0x05000001.
  SendXdnd(
      target, "XdndEnter",
      {static_cast<long>(source), (outcome.version << 24) | moreTypes, type(0), type(1), type(2)});
  // The root point is packed as x in the upper 16 bits and y in the lower: (300, 200) becomes
  // 0x012C00C8. The mask keeps the sign bits of a negative y out of x.
  SendXdnd(target, "XdndPosition",
           {static_cast<long>(source), 0, (static_cast<long>(rootX) << 16) | (rootY & 0xFFFF),
            static_cast<long>(time), static_cast<long>(AtomOf("XdndActionCopy"))});

  XEvent event;
  bool answered = false;
  // A target may want to see the data before it decides, so requests are answered while its status
  // is awaited.
  while (!answered && NextEvent(event, deadline)) {
    if (event.type == SelectionRequest)
      AnswerRequest(event.xselectionrequest, types, list, outcome);
    if (!IsXdndFrom(event, target, "XdndStatus")) continue;
    answered = true;
    // Bit 0 of the second item says whether the target would take the drop; the fifth item is the
    // action it chose.
    outcome.accepted = (event.xclient.data.l[1] & 1) != 0;
    outcome.action = static_cast<Atom>(event.xclient.data.l[4]);
  }
  if (!answered) {
    std::fprintf(stderr, "pellago_xprobe: no XdndStatus from the target\n");
    return kTimedOut;
  }
  // A refusal is a result like any other: the source leaves, the outcome is printed, and the run
  // counts as done.
  if (!outcome.accepted) {
    SendXdnd(target, "XdndLeave", {static_cast<long>(source)});
    std::printf("%s\n", Json(outcome).c_str());
    return kDone;
  }

  SendXdnd(target, "XdndDrop", {static_cast<long>(source), 0, static_cast<long>(time)});
  // The deadline is the one set at the start, so waiting for the status uses up time that is left
  // for the drop. The list must still be handed over here, as a target usually asks for it before
  // it finishes.
  while (!outcome.finished && NextEvent(event, deadline)) {
    if (event.type == SelectionRequest)
      AnswerRequest(event.xselectionrequest, types, list, outcome);
    outcome.finished = IsXdndFrom(event, target, "XdndFinished");
  }
  std::printf("%s\n", Json(outcome).c_str());
  // The outcome is printed either way; without XdndFinished it says "finished" false and the run
  // counts as timed out.
  return outcome.finished ? kDone : kTimedOut;
}

}  // namespace xprobe

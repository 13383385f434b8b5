#include "platform/wm_ipc/i3_screens.h"

#include <utility>

#include "platform/own_desktops.h"

namespace wm_ipc {

std::unique_ptr<I3Screens> I3Screens::Connect(const std::string& path,
                                              std::function<void()> changed) {
  if (path.empty()) return nullptr;
  I3Connection commands = I3Connection::Open(path);
  I3Connection events = I3Connection::Open(path);
  if (!commands.IsOpen() || !events.IsOpen()) return nullptr;
  std::optional<std::string> subscribed = events.Ask(I3Message::Subscribe, SubscribeToChanges());
  if (!subscribed || subscribed->find("true") == std::string::npos) return nullptr;
  return std::unique_ptr<I3Screens>(
      new I3Screens(std::move(commands), std::move(events), std::move(changed)));
}

I3Screens::I3Screens(I3Connection commands, I3Connection events, std::function<void()> changed)
    : commands_(std::move(commands)), events_(std::move(events)), changed_(std::move(changed)) {}

void I3Screens::Lost() {
  events_.Close();
  commands_.Close();
  failed_ = true;
  expected_.reset();
  unanswered_ = 0;
  changed_();
}

bool I3Screens::TakeAnswers(bool wait) {
  while (unanswered_ > 0 && (wait || commands_.Readable())) {
    std::optional<I3Reply> reply = commands_.Read();
    --unanswered_;
    // A switch the manager refuses leaves the screens to the bar.
    if (!reply || !CommandsSucceeded(reply->payload)) {
      Lost();
      return false;
    }
  }
  return !failed_;
}

void I3Screens::ReadEvents() {
  do {
    std::optional<I3Reply> event = events_.Read();
    if (!event || event->type == (kEventBit | kShutdownEvent)) {
      Lost();
      return;
    }
    I3Change change = ReadChange(event->type & ~kEventBit, event->payload);
    if (event->type == (kEventBit | kWorkspaceEvent)) TakeSwitch(change);
    if (change.treeChanged) {
      stale_ = true;
    } else {
      Apply(change, tree_);
      ++treeChanges_;
    }
    changed_();
  } while (events_.Readable());
  TakeAnswers(false);
}

void I3Screens::TakeSwitch(I3Change& change) {
  if (change.focusedWorkspace) {
    // A switch asked for here is told by its own event. Another may have been sent before it or
    // after it, as the events come on a connection of their own: the tree tells which is now.
    if (expected_ && *change.focusedWorkspace != *expected_ + 1) change.treeChanged = true;
    expected_.reset();
  } else if (change.treeChanged) {
    expected_.reset();  // the workspaces changed otherwise: read again
  }
}

bool I3Screens::Run(const std::string& command, AfterRun after) {
  if (!TakeAnswers(true)) return false;
  std::optional<std::string> reply = commands_.Ask(I3Message::RunCommand, command);
  if (!reply) {
    Lost();
    return false;
  }
  if (after == AfterRun::ReadTreeAgain) stale_ = true;
  return CommandsSucceeded(*reply);
}

const I3Workspaces& I3Screens::Tree() {
  if (!stale_ || !commands_.IsOpen() || !TakeAnswers(true)) return tree_;
  stale_ = false;
  std::optional<std::string> reply = commands_.Ask(I3Message::GetTree, "");
  std::optional<I3Workspaces> read = reply ? ReadTree(*reply) : std::nullopt;
  if (!read) {
    Lost();
    return tree_;
  }
  tree_ = std::move(*read);
  ++treeChanges_;
  fresh_ = true;
  return tree_;
}

int I3Screens::Current() {
  if (expected_) return *expected_;
  int focused = Tree().focused;
  return focused > 0 ? focused - 1 : static_cast<int>(platform::kNoDesktop);
}

void I3Screens::SwitchTo(int desktop) {
  if (desktop < 0 || failed_) return;
  // The answer comes once the manager has done the whole switch, after its event: it is read
  // later, so that the bar shows the new screen at once.
  if (!commands_.Send(I3Message::RunCommand, SwitchCommand(desktop + 1))) {
    Lost();
    return;
  }
  ++unanswered_;
  expected_ = desktop;
}

long I3Screens::DesktopOf(const I3Window* window) {
  if (!window || window->workspace == kNoWorkspace) return platform::kNoDesktop;
  return window->sticky ? platform::kEveryDesktop : window->workspace - 1;
}

void I3Screens::MoveTo(const I3Window& window, int desktop) {
  if (desktop < 0 || failed_) return;
  int64_t conId = window.conId;
  if (!Run(MoveCommand(conId, desktop + 1), AfterRun::TreeKnows)) {
    stale_ = true;  // where it stands now only the tree tells
    return;
  }
  // Moved: so the tree stands until the manager tells more, without being read again.
  for (I3Window& each : tree_.windows) {
    if (each.conId == conId) each.workspace = desktop + 1;
  }
  ++treeChanges_;
}

bool I3Screens::Focus(const I3Window& window) {
  // The focus's event tells where it went.
  return !failed_ && Run(FocusCommand(window.conId), AfterRun::TreeKnows);
}

bool I3Screens::Place(const I3Window& window, const I3Rect& place) {
  return !failed_ && Run(PlaceCommand(window.conId, place));
}

}  // namespace wm_ipc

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
  changed_();
}

void I3Screens::ReadEvents() {
  do {
    std::optional<I3Reply> event = events_.Read();
    if (!event || event->type == (kEventBit | kShutdownEvent)) {
      Lost();
      return;
    }
    if (event->type == (kEventBit | kWorkspaceEvent)) expected_.reset();
    stale_ = true;
    changed_();
  } while (events_.Readable());
}

bool I3Screens::Run(const std::string& command) {
  std::optional<std::string> reply = commands_.Ask(I3Message::RunCommand, command);
  if (!reply) {
    Lost();
    return false;
  }
  stale_ = true;
  return CommandsSucceeded(*reply);
}

const I3Workspaces& I3Screens::Tree() {
  if (!stale_ || !commands_.IsOpen()) return tree_;
  stale_ = false;
  std::optional<std::string> reply = commands_.Ask(I3Message::GetTree, "");
  std::optional<I3Workspaces> read = reply ? ReadTree(*reply) : std::nullopt;
  if (!read) {
    Lost();
    return tree_;
  }
  tree_ = std::move(*read);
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
  // A switch the manager refuses leaves the screens to the bar.
  if (Run(SwitchCommand(desktop + 1))) {
    expected_ = desktop;
  } else {
    Lost();
  }
}

long I3Screens::DesktopOf(const I3Window* window) {
  if (!window || window->workspace == kNoWorkspace) return platform::kNoDesktop;
  return window->sticky ? platform::kEveryDesktop : window->workspace - 1;
}

void I3Screens::MoveTo(const I3Window& window, int desktop) {
  if (desktop < 0 || failed_) return;
  Run(MoveCommand(window.conId, desktop + 1));
}

bool I3Screens::Focus(const I3Window& window) {
  return !failed_ && Run(FocusCommand(window.conId));
}

bool I3Screens::Place(const I3Window& window, const I3Rect& place) {
  return !failed_ && Run(PlaceCommand(window.conId, place));
}

}  // namespace wm_ipc

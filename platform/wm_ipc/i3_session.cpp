/*
 * Turns a request to exit, reload or restart into one command on a manager's connection and
 * reduces the outcome to a bool. ManagerEndingAt opens the connection at once and hands back a
 * function that sends the command later on that same connection.
 */
#include "platform/wm_ipc/i3_session.h"

#include <memory>

#include "platform/wm_ipc/i3_workspaces.h"

namespace wm_ipc {

namespace {

// The command's answer; a manager that ends or starts itself again may close the connection
// before it answers, which counts as agreed.
bool AskToEndItself(I3Connection& connection, const char* command) {
  std::optional<std::string> reply = connection.Ask(I3Message::RunCommand, command);
  if (reply) return CommandsSucceeded(*reply);
  return connection.PeerEnded();
}

}  // namespace

bool AskToExit(I3Connection& connection) {
  return AskToEndItself(connection, "exit");
}

bool AskToReload(I3Connection& connection) {
  // No reply counts as a refusal here, even when the connection was closed.
  std::optional<std::string> reply = connection.Ask(I3Message::RunCommand, "reload");
  return reply && CommandsSucceeded(*reply);
}

bool AskToRestart(I3Connection& connection) {
  return AskToEndItself(connection, "restart");
}

std::function<bool()> ManagerEndingAt(const std::string& path, ManagerEnding ending) {
  if (path.empty()) return {};
  // std::function needs a copyable callable and I3Connection can only be moved, so the lambdas
  // share it.
  auto manager = std::make_shared<I3Connection>(I3Connection::Open(path));
  if (!manager->IsOpen()) return {};
  switch (ending) {
    case ManagerEnding::kReload:
      return [manager] { return AskToReload(*manager); };
    case ManagerEnding::kRestart:
      return [manager] { return AskToRestart(*manager); };
    case ManagerEnding::kExit:
      break;
  }
  return [manager] { return AskToExit(*manager); };
}

}  // namespace wm_ipc

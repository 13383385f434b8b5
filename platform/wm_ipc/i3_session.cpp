#include "platform/wm_ipc/i3_session.h"

#include "platform/wm_ipc/i3_workspaces.h"

namespace wm_ipc {

bool AskToExit(I3Connection& connection) {
  std::optional<std::string> reply = connection.Ask(I3Message::RunCommand, "exit");
  if (reply) return CommandsSucceeded(*reply);
  return connection.PeerEnded();
}

bool AskToReload(I3Connection& connection) {
  std::optional<std::string> reply = connection.Ask(I3Message::RunCommand, "reload");
  return reply && CommandsSucceeded(*reply);
}

}  // namespace wm_ipc

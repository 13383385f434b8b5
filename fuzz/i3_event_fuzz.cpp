// Feeds each input as the payload of a workspace event and of a window event, as a window
// manager's socket hands it over: reading only its first levels must end within the text, and a
// change it takes as told whole must carry what it tells.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/wm_ipc/i3_events.h"
#include "platform/wm_ipc/i3_ipc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view payload(reinterpret_cast<const char*>(data), size);
  wm_ipc::I3Change switched = wm_ipc::ReadChange(wm_ipc::kWorkspaceEvent, payload);
  if (switched.focusedWindow) std::abort();
  wm_ipc::I3Change focused = wm_ipc::ReadChange(wm_ipc::kWindowEvent, payload);
  if (focused.focusedWorkspace) std::abort();
  wm_ipc::I3Workspaces tree;
  tree.windows.resize(2);
  wm_ipc::Apply(switched, tree);
  wm_ipc::Apply(focused, tree);
  return 0;
}

// Program icons and dropped files.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/desktop_state.h"
#include "platform/drop_refusals.h"
#include "platform/host/dos_path.h"

using platform::state;

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (IsWindow(hwnd)) platform::backend().DragAcceptFiles(hwnd, accept != FALSE);
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  platform::Drop* found = state().drops.Find(drop);
  if (!found) return 0;
  // 0xFFFF asks for the number of files, so it is tested before the range check, which would
  // otherwise answer 0.
  if (index == 0xFFFF) return static_cast<UINT>(found->files.size());
  if (index >= found->files.size()) return 0;
  const std::string& name = found->files[index];
  if (!buffer || size == 0) return static_cast<UINT>(name.size());
  // One byte is kept for the terminator, which the answer leaves out: a name of 8 bytes in a
  // buffer of 5 gives 4 bytes and returns 4.
  std::size_t n = std::min<std::size_t>(name.size(), size - 1u);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  platform::Drop* found = state().drops.Find(drop);
  if (!found || !point) return FALSE;
  *point = found->point;
  return TRUE;
}

void DragFinish(HDROP drop) {
  state().drops.Remove(drop);
}

namespace platform {

std::vector<RefusedDropName> DragRefusedNames(HDROP drop) {
  const Drop* found = state().drops.Find(drop);
  // The list is a copy, so it stays usable after DragFinish has removed the drop.
  return found ? found->refused : std::vector<RefusedDropName>{};
}

void PostDrop(HWND hwnd, const std::vector<std::string>& hostPaths, POINT point,
              std::vector<RefusedDropName> refused) {
  Drop drop;
  drop.point = point;
  drop.refused = std::move(refused);
  for (const std::string& path : hostPaths) drop.files.push_back(ToDosPath(path));
  // The drop is stored before the message goes out, since the window looks it up by this handle.
  // It is kept for DragFinish to remove; without a handle nothing is posted.
  HDROP handle = state().drops.Add(std::move(drop));
  if (handle) PostMessage(hwnd, WM_DROPFILES, handle, 0);
}

}  // namespace platform

// The figures behind GetFreeSpace and GetFreeSystemResources.
//
// The resource percentages stand for the heaps the 16-bit desktop ran out of, each measured on
// something real that runs out here:
//   system  the lower of the free shares of this process's file descriptor limit and of the
//           kernel's task table, since a program start needs both a descriptor and a task;
//   USER    the lower of the free shares of the window and menu handle tables (16-bit handles,
//           65535 each), which every window on the desktop and every menu of the bar takes from;
//   GDI     the lower of the free shares of the GDI object and device context handle tables.
// A figure that cannot be read does not count; with none left the share is given as 100.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/backend.h"
#include "platform/desktop_state.h"
#include "platform/host/system_figures.h"

namespace platform {

namespace {

constexpr unsigned long long kHandleSpace = 0xFFFF;

template <typename Table>
std::optional<unsigned> HandleShare(const Table& table) {
  return FreePercent(table.Size(), kHandleSpace);
}

UINT Lower(std::initializer_list<std::optional<unsigned>> shares) {
  unsigned lowest = 100;
  for (const std::optional<unsigned>& share : shares) {
    if (share) lowest = std::min(lowest, *share);
  }
  return static_cast<UINT>(lowest);
}

}  // namespace

unsigned long long Backend::FreeMemoryBytes() {
  return HostAvailableMemoryBytes();
}

UINT Backend::FreeResourcePercent(UINT kind) {
  DesktopState& tables = state();
  switch (kind) {
    case GFSR_SYSTEMRESOURCES:
      return Lower({DescriptorShare(), TaskShare()});
    case GFSR_GDIRESOURCES:
      return Lower({HandleShare(tables.gdiObjects), HandleShare(tables.deviceContexts)});
    case GFSR_USERRESOURCES:
      return Lower({HandleShare(tables.windows), HandleShare(tables.menus)});
    default:
      return 0;
  }
}

}  // namespace platform

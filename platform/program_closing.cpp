/*
 * Waits in the caller's box until no asked window reports itself open, then sorts the titles by
 * asking each window once more.
 */
#include "platform/program_closing.h"

#include <algorithm>

#include "platform/win16.h"

namespace platform {

ClosingPrograms AwaitClosing(const std::vector<AskedWindow>& asked, const WaitingBox& box,
                             int timeoutMs) {
  auto allGone = [&asked] {
    return std::none_of(asked.begin(), asked.end(),
                        [](const AskedWindow& window) { return window.stillOpen(); });
  };
  int answer = box("Waiting for programs to close...", "Pellago", allGone, timeoutMs);
  ClosingPrograms closing;
  closing.cancelled = answer == IDCANCEL;
  for (const AskedWindow& window : asked) {
    (window.stillOpen() ? closing.stillOpen : closing.closed).push_back(window.title);
  }
  // The box already saw every window gone, so one that answers open on the second asking must not
  // count.
  if (answer == IDOK) closing.stillOpen.clear();
  return closing;
}

}  // namespace platform

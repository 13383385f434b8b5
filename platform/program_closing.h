// Other programs' windows asked to close before the session ends: the waiting for them and the
// naming of those that closed and those still open, as every real desktop does it once it has
// asked its windows in its own way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// A window that was asked to close.
struct AskedWindow {
  std::string title;
  std::function<bool()> stillOpen;
};

// A desktop's box with a text and Cancel that stays until finished() answers true, the user
// cancels or timeoutMs have passed: IDOK when finished, IDCANCEL when cancelled, 0 when the
// time ran out.
using WaitingBox = std::function<int(const std::string& text, const std::string& caption,
                                     const std::function<bool()>& finished, int timeoutMs)>;

// Shows "Waiting for programs to close..." while any asked window is still open, at most
// timeoutMs, and tells which have closed and which are still open; none is still open once
// all had gone.
ClosingPrograms AwaitClosing(const std::vector<AskedWindow>& asked, const WaitingBox& box,
                             int timeoutMs);

}  // namespace platform

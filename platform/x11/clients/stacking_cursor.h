// Where the logic's walk down the stacking order stands: GetTopWindow begins a walk, and each
// GetNextWindow asks for the window after the one it was given. The order is read from the
// clients only as far as the walk goes (ClientWindows::WalkOn).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/types.h"
#include "platform/x11/clients/client_windows.h"

namespace platform::x11 {

class StackingCursor {
 public:
  explicit StackingCursor(ClientWindows& clients) : clients_(clients) {}

  // The topmost window of a walk begun now, or 0.
  HWND Top();
  // The window after hwnd in the walk, passing over windows destroyed since the walk began;
  // 0 at its end.
  HWND Next(HWND hwnd);
  // Ends the walk, as when the display is lost.
  void End();
  // An own window destroyed during the walk leaves it.
  void Forget(HWND hwnd) { std::erase(order_, hwnd); }

 private:
  ClientWindows& clients_;
  std::vector<HWND> order_;           // the order the walk has read so far
  std::optional<StackingWalk> walk_;  // the walk Top began
  std::size_t at_ = 0;                // where in it Next answered last
};

}  // namespace platform::x11

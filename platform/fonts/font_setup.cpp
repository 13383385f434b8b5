#include "platform/fonts/font_setup.h"

#include <fontconfig/fontconfig.h>

#include "platform/fonts/kept_matches.h"

#include <future>
#include <system_error>

namespace platform {

namespace {
// Waited for at the end of the program too, should no text ever have been drawn.
std::future<void> setup;
}  // namespace

void StartFontSetup() {
  // Matches kept from an earlier run, still valid, need no set-up.
  if (setup.valid() || KeptMatches::OfThisUser().valid()) return;
  try {
    setup = std::async(std::launch::async, [] { FcInit(); });
  } catch (const std::system_error&) {
    // Without a thread the first text sets fontconfig up itself.
  }
}

void AwaitFontSetup() {
  if (setup.valid()) setup.wait();
}

}  // namespace platform

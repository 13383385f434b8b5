// What start-up used once and leaves resident: the deep stack of reading the font configuration
// (the first paint opens the fonts) and freed blocks within the heap. Given back to the system
// once, after the first paint; whatever needs such pages again simply faults them in anew.
#pragma once

namespace platform::x11 {

// Asks for GiveBackStartupMemory() to run once, just after the loop's current turn.
void GiveBackStartupMemorySoon();

// Returns the heap's free pages and the main thread's stack pages below the caller's frame.
// Must run on the main thread.
void GiveBackStartupMemory();

}  // namespace platform::x11

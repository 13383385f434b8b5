// fontconfig's set-up (reading its configuration and its caches of the installed fonts) is most
// of what the first paint waits for. It starts on a thread of its own as soon as the desktop is
// chosen, beside the connection and the settings, and the first text drawn waits for it: the
// configuration is then made once, where the text libraries would otherwise make their own at
// the same moment and throw one away. (fontconfig's set-up is safe from any thread: a use of
// fontconfig before the wait only does that work twice.)
#pragma once

namespace platform {

// Starts the set-up; a second call does nothing.
void StartFontSetup();
// Returns once the set-up has ended (at once when it was never started, or has been waited
// for).
void AwaitFontSetup();

}  // namespace platform

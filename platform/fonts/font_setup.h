// fontconfig's set-up (reading its configuration and its caches of the installed fonts) is most
// of what the first frame waits for. It starts on a thread of its own as soon as the desktop is
// chosen, beside the connection and the settings, and the first font opened waits for it: the
// configuration is then made once, where a match made meanwhile would make its own at the same
// moment and throw one away. Where the matches of an earlier run are still valid
// (kept_matches.h) nothing is set up: a request they do not answer sets fontconfig up then.
#pragma once

namespace platform {

// Starts the set-up; a second call does nothing.
void StartFontSetup();
// Returns once the set-up has ended (at once when it was never started).
void AwaitFontSetup();

}  // namespace platform

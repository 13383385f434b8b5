// Beeps and sound files through the desktop's sound server (libcanberra, loaded when the first
// sound is played, so a bar that plays none never loads it or its codecs). Where there is no
// sound server, sound device or libcanberra, files play nothing and a beep is the desktop's
// own (the X bell), or none.
#pragma once

#include <string>

#include "platform/types.h"

struct ca_context;

namespace platform {

struct Canberra;

class Sound {
 public:
  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The desktop's event sound for the kind of message box style (MB_ICONHAND, ...); false when
  // none could be played.
  bool Beep(UINT type);
  // Starts the file playing and returns at once; a sound still playing stops. An empty name
  // only stops it. Returns false when nothing was started.
  bool Play(const std::string& hostPath);

 private:
  ca_context* Context();

  const Canberra* library_ = nullptr;
  ca_context* context_ = nullptr;
  bool unavailable_ = false;
};

// The event sound name for a message box style.
const char* EventSoundFor(UINT type);

}  // namespace platform

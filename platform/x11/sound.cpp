/*
 * Plays event sounds and one sound file at a time through a libcanberra context that is created on
 * first need and kept until destruction. If the context cannot be had, that is remembered; Beep
 * then falls back to the X bell and Play returns false.
 */
#include "platform/x11/sound.h"

#include <FL/x.H>
#include <canberra.h>

#include <cstdlib>
#include <filesystem>

namespace platform::x11 {

namespace {

// The id of the file sound, so that a new one can stop it.
constexpr uint32_t kFileSound = 1;

// The error_code overload does not throw on a path that cannot be examined: it counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A sound server's socket or a sound device; without either, libcanberra would only complain.
bool SoundReachable() {
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::filesystem::path dir(runtime);
    if (Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0")) return true;
  }
  return Exists("/dev/snd");
}

}  // namespace

const char* EventSoundFor(UINT type) {
  // The button bits are masked off first: MB_OK | MB_ICONHAND gives "dialog-error", and a type
  // without an icon gives "bell".
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return "dialog-error";
    case MB_ICONEXCLAMATION:
      return "dialog-warning";
    case MB_ICONASTERISK:
      return "dialog-information";
    default:
      return "bell";
  }
}

Sound::~Sound() {
  if (context_) ca_context_destroy(context_);
}

ca_context* Sound::Context() {
  // A failure is final for this object, so a sound server started later is not noticed, and later
  // beeps do not repeat the search.
  if (context_ || unavailable_) return context_;
  if (!SoundReachable() || ca_context_create(&context_) != CA_SUCCESS) {
    context_ = nullptr;
    unavailable_ = true;
    return nullptr;
  }
  ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Pellago", CA_PROP_APPLICATION_ID,
                          "pellago", nullptr);
  if (ca_context_open(context_) != CA_SUCCESS) {
    ca_context_destroy(context_);
    context_ = nullptr;
    unavailable_ = true;
  }
  return context_;
}

void Sound::Beep(UINT type) {
  ca_context* context = Context();
  // Event sounds use id 0, so the cancel in Play, which names kFileSound, leaves them running.
  if (context &&
      ca_context_play(context, 0, CA_PROP_EVENT_ID, EventSoundFor(type), nullptr) == CA_SUCCESS) {
    return;
  }
  if (fl_display) {
    XBell(fl_display, 0);
    // The bell request would otherwise sit in Xlib's buffer until something else flushes it.
    XFlush(fl_display);
  }
}

bool Sound::Play(const std::string& hostPath) {
  // An empty path means stop. If no context was made yet nothing can be playing, so none is
  // created just for that.
  ca_context* context = hostPath.empty() && !context_ ? nullptr : Context();
  // The old file sound is stopped before the new one is tried, so it ends even when the new one
  // fails to start.
  if (context) ca_context_cancel(context, kFileSound);
  if (!context || hostPath.empty()) return false;
  // Success means the sound was accepted; it plays on after the return.
  return ca_context_play(context, kFileSound, CA_PROP_MEDIA_FILENAME, hostPath.c_str(),
                         CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS;
}

}  // namespace platform::x11

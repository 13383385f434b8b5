/*
 * Plays beeps and sound files through libcanberra, which is loaded at run time so that the program
 * also starts without it. The first sound that needs a context checks that sound can be reached,
 * loads the library and opens the context; later ones reuse it. A failure on that path is
 * remembered, and each later request then returns false without another try.
 */
#include "platform/common/sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// The id of the file sound, so that a new one can stop it.
constexpr uint32_t kFileSound = 1;

bool Exists(const std::filesystem::path& path) {
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent.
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

// The calls of libcanberra the bar makes, found in the library once it is loaded.
struct Canberra {
  decltype(&ca_context_create) create = nullptr;
  decltype(&ca_context_destroy) destroy = nullptr;
  decltype(&ca_context_change_props) changeProps = nullptr;
  decltype(&ca_context_open) open = nullptr;
  decltype(&ca_context_play) play = nullptr;
  decltype(&ca_context_cancel) cancel = nullptr;
};

namespace {

template <typename Call>
bool Find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

// libcanberra, loaded on the first call; null when it is not installed. It stays loaded.
const Canberra* LoadCanberra() {
  // The initializer runs once, so a failed load is remembered as null as well.
  static const Canberra* loaded = []() -> const Canberra* {
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    // Static, because the pointer returned from here is used long after the lambda has ended.
    static Canberra calls;
    if (Find(library, "ca_context_create", calls.create) &&
        Find(library, "ca_context_destroy", calls.destroy) &&
        Find(library, "ca_context_change_props", calls.changeProps) &&
        Find(library, "ca_context_open", calls.open) &&
        Find(library, "ca_context_play", calls.play) &&
        Find(library, "ca_context_cancel", calls.cancel)) {
      return &calls;
    }
    // One missing function gives up the whole library, so callers with a non-null table need not
    // check each pointer.
    dlclose(library);
    return nullptr;
  }();
  return loaded;
}

}  // namespace

const char* EventSoundFor(UINT type) {
  // The type also carries button and other flags, so only the icon bits are compared.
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
  // A context exists only once library_ has been set, so the pointer needs no test here.
  if (context_) library_->destroy(context_);
}

ca_context* Sound::Context() {
  // After a failure context_ is null, so this one return serves both the ready and the given-up
  // case.
  if (context_ || unavailable_) return context_;
  if (SoundReachable()) library_ = LoadCanberra();
  if (!library_ || library_->create(&context_) != CA_SUCCESS) {
    context_ = nullptr;
    unavailable_ = true;
    return nullptr;
  }
  library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "Pellago", CA_PROP_APPLICATION_ID,
                        "pellago", nullptr);
  if (library_->open(context_) != CA_SUCCESS) {
    // A context that cannot be opened is released at once, and the null left behind keeps the
    // destructor from destroying it again.
    library_->destroy(context_);
    context_ = nullptr;
    unavailable_ = true;
  }
  return context_;
}

bool Sound::Beep(UINT type) {
  ca_context* context = Context();
  // Beeps use id 0, not kFileSound, so starting or stopping a file sound does not cancel them.
  return context &&
         library_->play(context, 0, CA_PROP_EVENT_ID, EventSoundFor(type), nullptr) == CA_SUCCESS;
}

bool Sound::Play(const std::string& hostPath) {
  // An empty path asks for silence. Without a context no file sound can be playing, so the library
  // is not loaded just to stop nothing.
  ca_context* context = hostPath.empty() && !context_ ? nullptr : Context();
  // The previous file sound is cancelled before the new one starts, so two never overlap. For an
  // empty path this is all that happens, and the result is still false.
  if (context) library_->cancel(context, kFileSound);
  if (!context || hostPath.empty()) return false;
  return library_->play(context, kFileSound, CA_PROP_MEDIA_FILENAME, hostPath.c_str(),
                        CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS;
}

}  // namespace platform

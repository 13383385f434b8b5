#include "prefs/sound_browser.h"

#include <cstring>

#include "resources/resource_ids.h"
#include "shell/typed_path.h"

namespace {

using resources::kPlaySoundButton;
constexpr UINT kDefaultBeep = 0xFFFF;

// A name is played when it is no pattern and the (at most) three characters after its first
// dot are "wav", compared with case.
bool IsWaveName(const char* name) {
  if (std::strchr(name, '*')) return false;
  const char* dot = std::strchr(name, '.');
  return dot && std::strncmp(dot + 1, "wav", 3) == 0;
}

}  // namespace

BrowseSound::BrowseSound(TWindowsObject* AParent, int ResourceId, char* AFilePath,
                         HINSTANCE AModule)
    : TFileDialog(AParent, ResourceId, AFilePath, AModule) {
  EditPath = new TStatic(this, ID_FNAME, 256);
  RespondToControl(kPlaySoundButton, &BrowseSound::PlaySound);
}

BrowseSound::~BrowseSound() {
  delete EditPath;
}

void BrowseSound::PlaySound(TMessage&) {
  char name[256];
  GetWindowText(EditPath->HWindow, name, 256);
  TakeTypedPath(name);
  if (IsWaveName(name)) {
    sndPlaySound(name, SND_ASYNC);
  } else {
    MessageBeep(kDefaultBeep);
  }
}

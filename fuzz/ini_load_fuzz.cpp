// Feeds each input as pellago.ini to a bar built on the simulated desktop, whose constructor
// reads it; every message box is answered with OK. What was read is then saved, so the writer
// sees whatever the reader made of the bytes.
#include "fuzz/fuzz_desktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  fuzz::FreshDesktop();
  fuzz::Folder().Write("pellago.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  auto* bar = new PellagoBar(nullptr, kAppName, 1, 0);
  bar->IniSave();
  delete bar;
  return 0;
}

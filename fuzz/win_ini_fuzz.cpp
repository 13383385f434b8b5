// Feeds each input as win.ini in the Windows directory: a bar built on the simulated desktop
// reads its Programs= line, and FindExecutable looks documents of several kinds up in its
// [Extensions] section. What comes back must fit where the callers put it.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_desktop.h"
#include "platform/host/dos_path.h"

namespace {

// Documents that exist, so that the lookup goes on to win.ini.
constexpr const char* kDocuments[] = {
    "report.txt", "NOTES.LOG",   "letter.wri", "data.tar.gz",
    "trailing.",  "noextension", "odd.zzz",    "long.abcdefghijklmnopqrstuvwxyz0123456789"};

void MakeDocuments() {
  static bool made = false;
  if (made) return;
  made = true;
  for (const char* name : kDocuments) fuzz::Folder().Write(name, "x");
}

void LookUp(const char* document) {
  std::string dosPath = platform::ToDosPath(fuzz::Folder().Path() + "/" + document);
  char result[256];
  std::memset(result, 'u', sizeof result);
  HINSTANCE found = FindExecutable(dosPath.c_str(), "", result);
  std::size_t length = strnlen(result, sizeof result);
  if (length >= 255) std::abort();  // 254 characters and the terminator at most
  if (found > 32 && (length == 0 || std::strchr(result, ' '))) std::abort();
  if (found <= 32 && length != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  MakeDocuments();
  fuzz::FreshDesktop();
  fuzz::Folder().Write("windows/win.ini",
                       std::string_view(reinterpret_cast<const char*>(data), size));
  auto* bar = new PellagoBar(nullptr, kAppName, 1, 0);
  if (strnlen(bar->ExecString, sizeof bar->ExecString) >= sizeof bar->ExecString) std::abort();
  for (const char* document : kDocuments) LookUp(document);
  delete bar;
  return 0;
}

// The program's module, the Windows directory, memory figures, the clock, leaving the session.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/host/dos_path.h"
#include "platform/win16.h"

namespace {

constexpr HINSTANCE kProgramModule = 1;

// Copies at most size - 1 bytes and ends them with a NUL, so a longer text is cut: "ABCDE" into 4
// bytes leaves "ABC" and returns 3. The count leaves out the NUL. Without a buffer or room,
// nothing is written and the result is 0.
UINT CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

}  // namespace

HINSTANCE GetModuleHandle(const char*) {
  return kProgramModule;
}

int GetModuleFileName(HINSTANCE, char* buffer, int size) {
  return static_cast<int>(
      CopyOut(platform::ToDosPath(platform::backend().ModuleFileName()), buffer, size));
}

UINT GetWindowsDirectory(char* buffer, UINT size) {
  return CopyOut(platform::ToDosPath(platform::backend().WindowsDirectory()), buffer, size);
}

unsigned long long GetFreeSpace(UINT) {
  return platform::backend().FreeMemoryBytes();
}

UINT GetFreeSystemResources(UINT flags) {
  return platform::backend().FreeResourcePercent(flags);
}

BOOL ExitWindows(DWORD returnCode, UINT) {
  // Only the low 16 bits of returnCode reach the backend, and the second argument is ignored.
  return platform::backend().ExitSession(LOWORD(static_cast<LONG>(returnCode))) ? TRUE : FALSE;
}

time_t CalendarTime() {
  return platform::backend().Now();
}

/*
 * Finds the running program's own file path as UTF-8, asking the system with a buffer that doubles
 * until the whole name fits.
 */
#include "services/platform/ExecutableFolder.h"

#include <windows.h>

#include <cerrno>

#include "services/platform/Attempts.h"
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform {

Result<std::string> ExecutablePath() {
  constexpr const char* kAttempt = attempts::kReadProgramPath;
  constexpr const char* kModule = "the module";
  // Long paths can exceed MAX_PATH: the buffer grows until the name fits.
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::wstring buffer(size, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return windows::FailedWithLastError(kAttempt, kModule);
    // A result equal to size means the name was cut short, so the loop doubles: 260, 520 and so on
    // up to 16640, the last size within 32768.
    if (length < size) {
      buffer.resize(length);
      return windows::Utf8(buffer);
    }
  }
  return Status::Failed(kAttempt, kModule, ENAMETOOLONG);
}

}  // namespace sonvarro::platform

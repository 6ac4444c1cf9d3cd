/*
 * Reads the running program's path from the kernel's /proc/self/exe link.
 */
#include "services/platform/ExecutableFolder.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "services/platform/Attempts.h"

namespace sonvarro::platform {

Result<std::string> ExecutablePath() {
  constexpr const char* kAttempt = attempts::kReadProgramPath;
  constexpr const char* kSelf = "/proc/self/exe";
  char buffer[PATH_MAX];
  const ssize_t length = readlink(kSelf, buffer, sizeof buffer);
  if (length < 0) return Status::FailedWithErrno(kAttempt, kSelf);
  // readlink adds no NUL and cuts without saying, so a length filling the whole buffer may be cut
  // short and counts as too long.
  if (length == 0 || static_cast<size_t>(length) >= sizeof buffer) return Status::Failed(kAttempt, kSelf, ENAMETOOLONG);
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace sonvarro::platform

/*
 * Finds the user's home folder: HOME when it holds an absolute path, else the account database's
 * entry for the real user id.
 */
#include "services/platform/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "services/platform/Paths.h"

namespace sonvarro::platform {
namespace {

std::string AccountHome() {
  const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf can return -1 when there is no limit, so 16384 bytes is used instead.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // Any failure, a buffer too small for the entry included, gives an empty string.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::string ChooseHomeFolder(const std::string& homeVariable, const std::string& accountHome) {
  // An empty HOME, or a relative one such as "~", falls back to the account's home.
  if (!homeVariable.empty() && homeVariable.front() == kPathSeparator) return homeVariable;
  return accountHome;
}

std::string HomeFolder() { return ChooseHomeFolder(EnvironmentValue("HOME"), AccountHome()); }

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  // Unset and set but empty both give "".
  return value ? value : "";
}

}  // namespace sonvarro::platform

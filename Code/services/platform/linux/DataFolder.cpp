#include "services/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "services/platform/Attempts.h"
#include "services/platform/DataFolderSteps.h"
#include "services/platform/Folders.h"
#include "services/platform/HomeFolder.h"
#include "services/platform/Paths.h"

namespace sonvarro::platform {
namespace data_folder_steps {

constexpr const char* kUserDataBelowHome = ".local/share";
// Folders the program creates for one user's data are that user's alone.
constexpr mode_t kPrivateFolderMode = 0700;

// Asks the file system itself where it can: an unnamed file leaves no trace
// and meets read-only mounts as well as modes. Where unnamed files are not
// supported, the modes decide.
bool MayWriteFolder(const std::string& folder) {
  if (!IsFolder(folder)) return false;
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Creates folder with the missing folders above it, each private to the user.
Status MakeUserFolders(const std::string& folder) {
  std::string path;
  for (size_t at = 0; at != std::string::npos;) {
    const size_t next = folder.find(kPathSeparator, at + 1);
    path = folder.substr(0, next);
    at = next;
    if (path.empty() || IsFolder(path)) continue;
    if (mkdir(path.c_str(), kPrivateFolderMode) != 0) {
      const int error = errno;
      if (!(error == EEXIST && IsFolder(path))) return Status::Failed(attempts::kCreateFolder, path, error);
    }
  }
  return {};
}

// The base of the per-user folder; empty when the user has no home to put it in.
std::string UserDataHome(const UserDataPlaces& places) {
  if (!places.xdgDataHome.empty() && places.xdgDataHome.front() == kPathSeparator) return places.xdgDataHome;
  if (places.home.empty()) return {};
  return JoinPath(places.home, kUserDataBelowHome);
}

// rename() gives a folder its new name in one step.
std::error_code MoveFolder(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return std::error_code(errno, std::generic_category());
  return {};
}

}  // namespace data_folder_steps

UserDataPlaces ProcessUserDataPlaces() { return UserDataPlaces{EnvironmentValue("XDG_DATA_HOME"), HomeFolder()}; }

}  // namespace sonvarro::platform

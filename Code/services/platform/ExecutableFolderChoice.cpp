// Where the program's folder is taken from when the system will not say,
// the same on every system, on each system's ExecutablePath.

#include "services/platform/ExecutableFolder.h"
#include "services/platform/Paths.h"

namespace sonvarro::platform {

// Without its path the program still runs, from the working folder.
std::string ExecutableFolder() {
  const std::string folder = FolderPart(ExecutablePath().ValueOr({}));
  return folder.empty() ? std::string(".") + kPathSeparator : folder;
}

}  // namespace sonvarro::platform

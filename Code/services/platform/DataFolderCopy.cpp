// Copying the installed defaults into a new user's Config/, the same on every
// system on each system's steps.

#include <filesystem>
#include <string>
#include <system_error>

#include "services/platform/Attempts.h"
#include "services/platform/DataFolderSteps.h"
#include "services/platform/Folders.h"
#include "services/platform/Processes.h"

namespace sonvarro::platform::data_folder_steps {
namespace {

namespace fs = std::filesystem;

// Copies the regular files of from (when it is a folder) into the folder to,
// each writable by its owner whatever the installed file's mode (Windows:
// none of them read-only whatever its attributes).
Status CopyRegularFiles(const std::string& from, const std::string& to) {
  if (!IsFolder(from)) return {};
  std::error_code error;
  for (fs::directory_iterator it(fs::u8path(from), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const fs::path copy = fs::u8path(to) / it->path().filename();
    if (fs::copy_file(it->path(), copy, error); error)
      return Status::FailedWithCode(attempts::kCopy, it->path().u8string(), error);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (error) return Status::FailedWithCode(attempts::kLetOwnerWrite, copy.u8string(), error);
  }
  if (error) return Status::FailedWithCode(attempts::kListFolder, from, error);
  return {};
}

// What a copy cut short left behind goes; nothing depends on it going.
void RemoveAside(const std::string& folder) {
  std::error_code ignored;
  fs::remove_all(fs::u8path(folder), ignored);
}

}  // namespace

// The copies are made aside and moved in at once.
Status CopyDefaults(const std::string& defaults, const std::string& config) {
  const std::string staging = config + ".part-" + std::to_string(OwnProcessId());
  RemoveAside(staging);
  if (Status made = MakeUserFolders(staging); !made) return made;
  const Status copied = CopyRegularFiles(defaults, staging);
  if (!copied) {
    RemoveAside(staging);
    return copied;
  }
  if (const std::error_code moved = MoveFolder(staging, config)) {
    RemoveAside(staging);
    // Another start of the program got there first: its copy is as good.
    if (!IsFolder(config)) return Status::FailedWithCode(attempts::kCreateFolder, config, moved);
  }
  return {};
}

}  // namespace sonvarro::platform::data_folder_steps

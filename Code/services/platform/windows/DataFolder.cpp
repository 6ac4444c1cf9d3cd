#include "services/platform/DataFolder.h"

#include "services/platform/DataFolderSteps.h"

// The other system headers build on windows.h, which comes first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "services/platform/Attempts.h"
#include "services/platform/Folders.h"
#include "services/platform/Paths.h"
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform {
namespace data_folder_steps {

namespace fs = std::filesystem;
using windows::OwnedHandle;
using windows::Utf16;
using windows::Utf8;

// Asks the file system itself: a file created and gone again at once meets
// access rights, read-only media and virtualised folders alike, where the
// folder's attributes say nothing.
bool MayWriteFolder(const std::string& folder) {
  if (!IsFolder(folder)) return false;
  const std::string probe = JoinPath(
      folder, ".write-check-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()));
  OwnedHandle file(CreateFileW(Utf16(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return file.Valid();
}

// The base of the per-user folder; empty when the user has none.
std::string UserDataHome(const UserDataPlaces& places) {
  return windows::IsAbsolutePath(places.appData) ? places.appData : std::string();
}

Status MakeUserFolders(const std::string& folder) {
  std::error_code error;
  fs::create_directories(fs::path(Utf16(folder)), error);
  if (error) return Status::FailedWithCode(attempts::kCreateFolder, folder, error);
  return {};
}

std::error_code MoveFolder(const std::string& from, const std::string& to) {
  if (!MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(), 0))
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
  return {};
}

std::string RoamingAppData() {
  PWSTR folder = nullptr;
  std::string path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) path = Utf8(folder);
  CoTaskMemFree(folder);
  return path;
}

}  // namespace data_folder_steps

UserDataPlaces ProcessUserDataPlaces() { return UserDataPlaces{data_folder_steps::RoamingAppData()}; }

}  // namespace sonvarro::platform

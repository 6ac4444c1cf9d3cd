/*
 * Tests, creates and removes folders, makes paths absolute and lists a folder's files. Paths
 * arrive as UTF-8 and go to each system call as UTF-16. Failures become a Status naming the
 * attempt and the path, built from the system's last error or from a std::filesystem error code.
 */
#include "services/platform/Folders.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

#include "services/platform/Attempts.h"
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform {

namespace fs = std::filesystem;
using windows::Utf16;
using windows::Utf8;

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Result<bool> NameInUse(const std::string& path) {
  // Any attributes at all mean something holds the name. Only not-found errors mean it is free;
  // others, such as access denied, are reported rather than guessed.
  if (GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
  return windows::FailedWithError(attempts::kLookFor, path, error);
}

Status CreateFolder(const std::string& path) {
  if (!CreateDirectoryW(Utf16(path).c_str(), nullptr))
    return windows::FailedWithLastError(attempts::kCreateFolder, path);
  return {};
}

Status CreateFolders(const std::string& folder) {
  std::error_code error;
  // Each missing parent is made too, and a folder that already exists is no error.
  fs::create_directories(fs::path(Utf16(folder)), error);
  if (error) return Status::FailedWithCode(attempts::kCreateFolder, folder, error);
  return {};
}

Status RemoveEmptyFolder(const std::string& path) {
  if (!RemoveDirectoryW(Utf16(path).c_str())) return windows::FailedWithLastError(attempts::kRemoveFolder, path);
  return {};
}

Result<std::string> AbsolutePath(const std::string& path) {
  constexpr const char* kAttempt = attempts::kFindWorkingFolder;
  if (windows::IsAbsolutePath(path)) return path;
  const std::wstring wide = Utf16(path);
  // With no buffer, the system answers with the length needed, terminator included. The second
  // call returns the length without it, so a result at or above length is a failure.
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return windows::FailedWithLastError(kAttempt, path);
  std::wstring absolute(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, absolute.data(), nullptr);
  if (written == 0 || written >= length) return windows::FailedWithLastError(kAttempt, path);
  absolute.resize(written);
  return Utf8(absolute);
}

Status ForEachFileIn(const std::string& folder, const std::function<void(const std::string& name)>& visit) {
  std::error_code error;
  fs::directory_iterator it(fs::path(Utf16(folder)), error);
  // A failed step sets error instead of throwing and ends the loop; it is reported after the loop.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // An entry whose type cannot be read counts as no folder and is visited.
    if (it->is_directory(typeError)) continue;
    visit(Utf8(it->path().filename().wstring()));
  }
  if (error) return Status::FailedWithCode(attempts::kListFolder, folder, error);
  return {};
}

}  // namespace sonvarro::platform

/*
 * Tests, sizes, creates and removes single files. Each call passes the path as UTF-16 and most
 * first look up its attributes, turning any system failure into a Status that names the attempt
 * and the path.
 */
#include "services/platform/Files.h"

#include <windows.h>

#include <cerrno>

#include "services/platform/Attempts.h"
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform {
namespace {

using windows::OwnedHandle;
using windows::Utf16;

// Sharing everything lets FileSize open a file that others hold open for writing or deleting.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Utf16(path).c_str()); }

}  // namespace

bool Exists(const std::string& path) { return AttributesOf(path) != INVALID_FILE_ATTRIBUTES; }

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  // Folders and devices are not regular files, and neither is a path that cannot be looked up.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

Status RemoveRegularFile(const std::string& path) {
  constexpr const char* kAttempt = attempts::kRemoveFile;
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows::FailedWithLastError(kAttempt, path);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Failed(kAttempt, path, EISDIR);
  // Links and devices are refused with EINVAL rather than deleted.
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
    return Status::Failed(kAttempt, path, EINVAL);
  if (!DeleteFileW(Utf16(path).c_str())) return windows::FailedWithLastError(kAttempt, path);
  return {};
}

Result<int64_t> FileSize(const std::string& path) {
  constexpr const char* kAttempt = attempts::kReadFile;
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows::FailedWithLastError(kAttempt, path);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Failed(kAttempt, path, EISDIR);
  OwnedHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return windows::FailedWithLastError(kAttempt, path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return windows::FailedWithLastError(kAttempt, path);
  return static_cast<int64_t>(size.QuadPart);
}

Status CreateNewFile(const std::string& path) {
  // CREATE_NEW fails when the name is taken, so an existing file is never emptied. The handle
  // closes on return and leaves an empty file.
  OwnedHandle file(CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return windows::FailedWithLastError(attempts::kCreateFile, path);
  return {};
}

}  // namespace sonvarro::platform

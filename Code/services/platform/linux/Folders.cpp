/*
 * Works with folders through stat, lstat, mkdir and rmdir, and through std::filesystem for
 * recursive creation, absolute paths and listing. The std::filesystem calls use their error_code
 * overloads, so failures come back as a Status instead of as exceptions.
 */
#include "services/platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "services/platform/Attempts.h"

namespace sonvarro::platform {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Result<bool> NameInUse(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link still counts as a name in use.
  if (lstat(path.c_str(), &info) == 0) return true;
  // Only "no such entry" and "a part of the path is not a folder" mean the name is free; EACCES
  // and the like are failures, not a no.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  return Status::FailedWithErrno(attempts::kLookFor, path);
}

Status CreateFolder(const std::string& path) {
  // The 0777 mode is narrowed by the process umask.
  if (mkdir(path.c_str(), 0777) != 0) return Status::FailedWithErrno(attempts::kCreateFolder, path);
  return {};
}

Status CreateFolders(const std::string& folder) {
  std::error_code error;
  // Folders that already exist are no error, so an existing path succeeds.
  fs::create_directories(folder, error);
  if (error) return Status::FailedWithCode(attempts::kCreateFolder, folder, error);
  return {};
}

Status RemoveEmptyFolder(const std::string& path) {
  if (rmdir(path.c_str()) != 0) return Status::FailedWithErrno(attempts::kRemoveFolder, path);
  return {};
}

Result<std::string> AbsolutePath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return Status::FailedWithCode(attempts::kFindWorkingFolder, path, error);
  return absolute.string();
}

Status ForEachFileIn(const std::string& folder, const std::function<void(const std::string& name)>& visit) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // The walk stops at the first iteration error, which is reported after the loop.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // typeError is ignored, so an entry whose type cannot be read is visited as a file;
    // is_directory follows links, so a link to a folder is skipped.
    if (it->is_directory(typeError)) continue;
    visit(it->path().filename().string());
  }
  if (error) return Status::FailedWithCode(attempts::kListFolder, folder, error);
  return {};
}

}  // namespace sonvarro::platform

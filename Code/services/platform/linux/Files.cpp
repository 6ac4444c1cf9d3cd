/*
 * Answers questions about single files and creates or removes them through stat, lstat, open and
 * unlink, reporting each failure as a Status that carries the attempt and the errno.
 */
#include "services/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/platform/Attempts.h"

namespace sonvarro::platform {

// stat follows links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Status RemoveRegularFile(const std::string& path) {
  constexpr const char* kAttempt = attempts::kRemoveFile;
  struct stat info {};
  // lstat looks at the name itself: a link, even one to a regular file, is refused with EINVAL
  // below.
  if (lstat(path.c_str(), &info) != 0) return Status::FailedWithErrno(kAttempt, path);
  if (S_ISDIR(info.st_mode)) return Status::Failed(kAttempt, path, EISDIR);
  if (!S_ISREG(info.st_mode)) return Status::Failed(kAttempt, path, EINVAL);
  if (unlink(path.c_str()) != 0) return Status::FailedWithErrno(kAttempt, path);
  return {};
}

Result<int64_t> FileSize(const std::string& path) {
  constexpr const char* kAttempt = attempts::kReadFile;
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Status::FailedWithErrno(kAttempt, path);
  struct stat info {};
  const int result = fstat(fd, &info);
  // errno is saved before close, which could overwrite it.
  const int error = errno;
  close(fd);
  if (result != 0) return Status::Failed(kAttempt, path, error);
  if (S_ISDIR(info.st_mode)) return Status::Failed(kAttempt, path, EISDIR);
  return static_cast<int64_t>(info.st_size);
}

Status CreateNewFile(const std::string& path) {
  int fd = -1;
  do {
    // O_EXCL fails with EEXIST when anything already has the name, a dangling link included; only
    // EINTR is retried.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Status::FailedWithErrno(attempts::kCreateFile, path);
  close(fd);
  return {};
}

}  // namespace sonvarro::platform

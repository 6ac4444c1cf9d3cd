/*
 * Builds failed Status values from an errno, a std::error_code or bare text, and renders one as a
 * log line; system-category codes take their text and nearest errno from each system's steps,
 * other codes use strerror.
 */
#include "services/platform/Result.h"

#include <cerrno>
#include <cstring>

#include "services/platform/SystemErrorSteps.h"

namespace sonvarro::platform {

Status Status::Failed(std::string attempt, std::string path, int error) {
  return Status(std::move(attempt), std::move(path), error, std::strerror(error));
}

Status Status::FailedWithErrno(const char* attempt, const std::string& path) {
  // Read at once: the string work in Failed may change errno.
  const int error = errno;
  return Failed(attempt, path, error);
}

Status Status::FailedWithCode(std::string attempt, std::string path, std::error_code error) {
  if (error.category() != std::system_category()) return Failed(std::move(attempt), std::move(path), error.value());
  const int code = error.value();
  std::string message = system_error_steps::TextOf(code, path);
  return Status(std::move(attempt), std::move(path), system_error_steps::NearestErrno(code), std::move(message));
}

Status Status::FailedWithText(std::string attempt, std::string path, std::string message) {
  return Status(std::move(attempt), std::move(path), 0, std::move(message));
}

std::string Status::Describe() const {
  if (Ok()) return {};
  std::string text = "Cannot " + attempt_;
  // An empty path drops the quoted part, giving Cannot <attempt>: <message>.
  if (!path_.empty()) text += " \"" + path_ + "\"";
  return text + ": " + message_;
}

}  // namespace sonvarro::platform

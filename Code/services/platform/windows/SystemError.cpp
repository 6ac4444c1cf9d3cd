/*
 * Maps Windows error codes to the nearest errno values and to the system's own message text on one
 * line, and builds failed Status results that carry the raw Windows code in the system category.
 * The two system_error_steps functions forward the layer's shared int-based hooks to these Windows
 * versions, casting the int back to DWORD. FailedWithLastError reads GetLastError before any other
 * call.
 */
#include <cerrno>

#include "services/platform/SystemErrorSteps.h"
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform {
namespace windows {

// Several Windows codes share one errno, and any code not listed, including 0, falls through to
// EIO.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return ENOEXEC;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_HANDLE: return EINVAL;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    default: return EIO;
  }
}

std::string ErrorText(DWORD error, const std::string& path) {
  // A text with inserts names the file they stand for; without a path they
  // stay as the system wrote them.
  const std::wstring widePath = Utf16(path);
  // All four inserts point at the same path, so any of %1 to %4 in a text expands to it. Only
  // pointers are passed, so widePath must stay alive until FormatMessageW returns.
  DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(widePath.c_str()), reinterpret_cast<DWORD_PTR>(widePath.c_str()),
                         reinterpret_cast<DWORD_PTR>(widePath.c_str()), reinterpret_cast<DWORD_PTR>(widePath.c_str())};
  // With an empty path, IGNORE_INSERTS leaves a "%1" in the text as it stands instead of reading
  // the array.
  const DWORD insertFlags = path.empty() ? FORMAT_MESSAGE_IGNORE_INSERTS : FORMAT_MESSAGE_ARGUMENT_ARRAY;
  wchar_t* text = nullptr;
  // ALLOCATE_BUFFER makes the system allocate the text and store its pointer through &text. The
  // length counts wide characters without the terminator and is 0 on failure.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | insertFlags, nullptr, error, 0,
                     reinterpret_cast<wchar_t*>(&text), 0, reinterpret_cast<va_list*>(inserts));
  // When no text can be had, code 5 reads as "error 5".
  std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  // The system ends its texts with a line break, which a Status line must not hold.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    // Trailing blanks go too, so "Access is denied.\r\n" becomes "Access is denied.".
    message.pop_back();
  }
  return Utf8(message);
}

Status FailedWithError(const char* attempt, const std::string& path, DWORD error) {
  // The Windows value itself is kept as the code, not its errno mapping.
  return Status::FailedWithCode(attempt, path, std::error_code(static_cast<int>(error), std::system_category()));
}

Status FailedWithLastError(const char* attempt, const std::string& path) {
  // Read into a local first so that no later call can overwrite the code.
  const DWORD error = GetLastError();
  return FailedWithError(attempt, path, error);
}

}  // namespace windows

namespace system_error_steps {

// A negative int turns into a large DWORD, which ends up in the EIO default.
int NearestErrno(int code) { return windows::ErrnoOf(static_cast<DWORD>(code)); }

std::string TextOf(int code, const std::string& path) { return windows::ErrorText(static_cast<DWORD>(code), path); }

}  // namespace system_error_steps
}  // namespace sonvarro::platform

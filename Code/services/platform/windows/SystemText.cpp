/*
 * Converts text between UTF-8 and UTF-16 for the Windows boundary and tells whether a path is
 * absolute. Each conversion calls the API twice: first with no buffer to learn the length, then to
 * fill a string of exactly that length.
 */
#include "services/platform/windows/SystemText.h"

namespace sonvarro::platform::windows {

std::wstring Utf16(std::string_view text) {
  // Returns early because the API reports 0 both for empty input and for failure.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Since an explicit size is passed, the count has no terminator and the string holds none.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

bool IsAbsolutePath(std::string_view path) {
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  // Two leading separators of either kind mark a UNC or device path, such as "//server/share".
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) return true;
  const bool driveLetter =
      path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // "C:\x" is absolute, but "C:x" (relative to the drive's working folder) and "\x" are not.
  return driveLetter && path[1] == ':' && isSeparator(path[2]);
}

}  // namespace sonvarro::platform::windows

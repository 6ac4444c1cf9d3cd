#include "services/platform/Paths.h"

#include "services/platform/PathSteps.h"

namespace sonvarro::platform::path_steps {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// After the last separator, or after the ":" of a drive letter that no
// separator follows ("C:song.mp3").
std::size_t FolderEnd(std::string_view path) {
  const auto separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace sonvarro::platform::path_steps

/*
 * Tells where the folder part of a path ends, by the last separator.
 */
#include "services/platform/Paths.h"

#include "services/platform/PathSteps.h"

namespace sonvarro::platform::path_steps {

bool IsSeparator(char c) { return c == kPathSeparator; }

// After the last separator.
std::size_t FolderEnd(std::string_view path) {
  const auto separator = path.rfind(kPathSeparator);
  // With the last separator at index 3 the folder ends at 4; with none, at 0.
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace sonvarro::platform::path_steps

#pragma once

// How each system reads the separators of a path. Taking paths apart and
// putting them together (PathParts.cpp) is the same on every system.

#include <cstddef>
#include <string_view>

namespace sonvarro::platform::path_steps {

// Whether c separates the folders of a path.
bool IsSeparator(char c);

// Where the folder part of path ends (just after it); 0 when path has none.
std::size_t FolderEnd(std::string_view path);

}  // namespace sonvarro::platform::path_steps

// Taking paths apart and putting them together, the same on every system on
// each system's reading of separators (PathSteps.h).

#include "services/platform/PathSteps.h"
#include "services/platform/Paths.h"

namespace sonvarro::platform {

using path_steps::FolderEnd;
using path_steps::IsSeparator;

std::string_view FileNamePart(std::string_view path) { return path.substr(FolderEnd(path)); }

std::string FolderPart(std::string_view path) { return std::string(path.substr(0, FolderEnd(path))); }

std::string ExtensionPart(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty() || !IsSeparator(folder.back())) folder += kPathSeparator;
  return folder;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  return WithTrailingSeparator(folder).append(name);
}

}  // namespace sonvarro::platform

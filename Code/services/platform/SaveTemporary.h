#pragma once

// The temporary file a save writes before it takes its target's place
// (ReplaceFileContent), named alike on every system.

#include <string>

#include "services/platform/Paths.h"

namespace sonvarro::platform {

// Beside the target, one name per target: a save cut short leaves at most
// this one behind, and the next save takes it over.
inline std::string SaveTemporaryFor(const std::string& target) {
  return FolderPart(target) + "." + std::string(FileNamePart(target)) + ".tmp";
}

}  // namespace sonvarro::platform

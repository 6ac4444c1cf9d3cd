#pragma once

// Loading and freeing a library, each system its own way. What loading
// means for a Module (ModuleLoad.cpp) is the same on every system.

#include <string>

#include "services/platform/Modules.h"

namespace sonvarro::platform::module_steps {

// Loads the library at path (a bare name is a file in the working folder);
// the failure carries the loader's reason.
Result<HMODULE> Load(const std::string& path);

// Unloads the library, once per Load. nullptr is ignored.
void Free(HMODULE module);

}  // namespace sonvarro::platform::module_steps

// What loading a library means the same way on every system, on top of
// each system's steps (ModuleSteps.h).

#include "services/platform/ModuleSteps.h"
#include "services/platform/Modules.h"

namespace sonvarro::platform {

Module::Module(const std::string& path) {
  Result<HMODULE> loaded = module_steps::Load(path);
  if (loaded) {
    handle_ = loaded.Value();
  } else {
    failure_ = loaded.GetStatus();
  }
}

Module::~Module() { module_steps::Free(handle_); }

}  // namespace sonvarro::platform

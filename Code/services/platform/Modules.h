#pragma once

// Loading our companion libraries and reading what they hold, under the
// Windows names the program's design uses. A library is loaded one way, as a
// Module, which frees it again; the reads take its handle. Libraries are
// shared objects (dlopen); their strings and resources are the table
// described in ModuleResources.h.

#include <cstddef>
#include <string>

#include "services/platform/Result.h"

namespace sonvarro::platform {

using HMODULE = void*;

// The address of an exported function or object; nullptr when there is none.
void* GetProcAddress(HMODULE module, const char* name);

// Copies string id of the module's table into buffer, cut to bufferMax - 1
// bytes and ended with a NUL. The number of bytes copied, without the NUL;
// 0 when the module has no such string (buffer then holds the empty text).
int LoadStringA(HMODULE module, unsigned id, char* buffer, int bufferMax);

// A resource's bytes, valid while the module stays loaded.
struct ResourceData {
  const unsigned char* data = nullptr;
  size_t size = 0;
};

// The resource of that name and type (letters a-z compared without regard to
// case); false when the module has none.
bool FindResourceA(HMODULE module, const char* name, const char* type, ResourceData& found);

// The library at path, loaded for as long as the object lives and freed when
// it goes, also after an error. A bare name is a file in the working folder,
// never one on the system's library path.
class Module {
 public:
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  HMODULE Handle() const { return handle_; }
  // Why the library could not be loaded: the loader's reason.
  const Status& Failure() const { return failure_; }

 private:
  HMODULE handle_ = nullptr;
  Status failure_;
};

}  // namespace sonvarro::platform

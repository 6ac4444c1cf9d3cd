#pragma once

// How each system reads an error code of its own numbering (the system
// category of std::error_code); the Status made of it (Result.cpp) is the
// same on every system.

#include <string>

namespace sonvarro::platform::system_error_steps {

// The errno value nearest to code, so that callers tell failures apart the
// same way on every system.
int NearestErrno(int code);

// The system's own text for code; where the text names a file, it names
// path (when there is one).
std::string TextOf(int code, const std::string& path);

}  // namespace sonvarro::platform::system_error_steps

#include <cstring>

#include "services/platform/SystemErrorSteps.h"

namespace sonvarro::platform::system_error_steps {

// The system's own numbering is errno's.
int NearestErrno(int code) { return code; }

std::string TextOf(int code, const std::string& /*path*/) { return std::strerror(code); }

}  // namespace sonvarro::platform::system_error_steps

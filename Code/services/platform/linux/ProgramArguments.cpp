#include "services/platform/ProgramArguments.h"

namespace sonvarro::platform {

// argv holds the bytes the program was started with, as the rest of the
// program keeps its texts.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc < 1 || !argv) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace sonvarro::platform

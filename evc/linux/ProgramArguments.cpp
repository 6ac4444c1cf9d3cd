/*
 * Copies argv after the program's name byte for byte; empty without argv.
 */
#include "ProgramArguments.h"

namespace sonvarro::evc {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc < 1 || !argv) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace sonvarro::evc

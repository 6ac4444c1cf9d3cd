// sonvarro-convert: the window's conversions from a terminal or a script.
#include <iostream>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"
#include "services/platform/Console.h"
#include "services/platform/ExecutableFolder.h"
#include "services/platform/Paths.h"
#include "services/platform/ProgramArguments.h"

int main(int argc, char** argv) {
  // Set up before anything else, so that the later InterruptRequested checks can see a Ctrl+C.
  sonvarro::platform::CatchInterrupt();
  const std::vector<std::string> args = sonvarro::platform::ProgramArguments(argc, argv);
  // The application folder gets a trailing separator. The executable path is empty when it cannot
  // be found; --version reads it.
  const sonvarro::ConvertCommandPlaces places{
      sonvarro::platform::WithTrailingSeparator(sonvarro::platform::ExecutableFolder()),
      sonvarro::platform::ExecutablePath().ValueOr({})};
  // The command's exit code becomes the process's.
  return sonvarro::RunConvertCommand(args, places, std::cin, std::cout, std::cerr,
                                     sonvarro::platform::StandardErrorIsTerminal());
}

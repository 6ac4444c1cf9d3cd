// evc.exe's entry, the same on every system: what differs (how the
// arguments arrive, how the system asks for a stop) is in each system's own
// files for ProgramArguments.h and RunSetup.h.
#include <cstdio>
#include <string>
#include <vector>

#include "Conversion.h"
#include "ProgramArguments.h"
#include "RunSetup.h"

int main(int argc, char** argv) {
  sonvarro::evc::PrepareRun();
  const std::vector<std::string> args = sonvarro::evc::ProgramArguments(argc, argv);
  return sonvarro::evc::EvcMain(args, stdout, stderr);
}

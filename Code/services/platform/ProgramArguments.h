#pragma once

// The arguments a program was started with, as the same UTF-8 text on every
// system, so that each program has one main() for all of them.

#include <string>
#include <vector>

namespace sonvarro::platform {

// The arguments after the program's own name, in UTF-8, given main()'s argc
// and argv. Windows hands main() its arguments in the ANSI code page, which
// loses every letter the code page lacks: there they are read again, as
// UTF-16, from the command line the program was started with.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace sonvarro::platform

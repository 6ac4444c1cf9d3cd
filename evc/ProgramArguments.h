#pragma once

// evc.exe's arguments as UTF-8 text, the text FFmpeg opens files by, on
// every system.

#include <string>
#include <vector>

namespace sonvarro::evc {

// The arguments after the program's own name, given main()'s argc and argv.
// Windows hands main() its arguments in the ANSI code page, which loses
// every letter the code page lacks: there they are read again, as UTF-16,
// from the command line the program was started with.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace sonvarro::evc

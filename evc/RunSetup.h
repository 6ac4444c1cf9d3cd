#pragma once

// What evc.exe sets up with the system before a run, each system its own
// way.

namespace sonvarro::evc {

// From now on the system's requests to stop (SIGTERM, SIGINT, SIGHUP;
// Windows: a console's Ctrl+C, Ctrl+Break and closing) only set
// StopRequested(), so that the run removes its partial output before it
// ends; and the standard streams carry the run's lines byte for byte.
void PrepareRun();

}  // namespace sonvarro::evc

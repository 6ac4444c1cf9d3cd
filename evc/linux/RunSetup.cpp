#include "RunSetup.h"

#include <csignal>

#include "Conversion.h"

namespace sonvarro::evc {
namespace {

void RequestStop(int) { StopRequested().store(true); }

// Without SA_RESTART: a stop also ends a system call that is waiting, so
// the run never sits out a stop inside one.
void OnStop(int signal) {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void PrepareRun() {
  // A reader that went away must not kill us before the output is cleaned up.
  std::signal(SIGPIPE, SIG_IGN);
  OnStop(SIGTERM);
  OnStop(SIGINT);
  OnStop(SIGHUP);
}

}  // namespace sonvarro::evc

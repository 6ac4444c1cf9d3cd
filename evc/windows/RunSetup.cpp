#include "RunSetup.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "Conversion.h"

namespace sonvarro::evc {
namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
  StopRequested().store(true);
  // For these the system ends the process as soon as the handler returns:
  // waiting here gives the run its moment to remove the partial output, and
  // the process then ends when the run does.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void PrepareRun() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  // Text mode would write "\r\n" for every "\n": the lines must read as on
  // Linux, where a status line ends in "\r" and the last one in "\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace sonvarro::evc

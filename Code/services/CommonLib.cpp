/*
 * Wraps process search and ending, power-off, folder opening, memory trimming and message boxes
 * around TSysFunc, the platform calls and the injected desktop. Failed process calls write a line
 * to appFunc_'s log.
 */
#include "services/CommonLib.h"

#include <utility>

#include "services/ApplicationTitle.h"
#include "services/SysFunc.h"
#include "services/platform/Desktop.h"
#include "services/platform/Memory.h"
#include "services/platform/Paths.h"

namespace sonvarro {

// Stores AppFolder with a trailing separator, so callers can append file names directly.
TCommonLib::TCommonLib(std::string appFolder, TAppFunc& appFunc, platform::IDesktop& desktop)
    : AppFolder(platform::WithTrailingSeparator(std::move(appFolder))), appFunc_(appFunc), desktop_(desktop) {}

ProcessId TCommonLib::GetProcessIdByName(std::string_view exeName) {
  const ProcessId id = TSysFunc::FindProcessId(exeName);
  if (id == 0) appFunc_.WriteLog("Get Process id error.");
  return id;
}

// Every child process with a matching name gets a terminate call. Only the last match's result is
// kept, so a failure before a later success still returns true, and no match returns false and
// logs.
bool TCommonLib::KillProcess(std::string_view exeName) {
  EnableDebugPrivilege();
  bool lastSucceeded = false;
  // A process list that cannot be read ends nothing, which the log line
  // below reports.
  static_cast<void>(platform::ForEachChildProcess([&](const platform::ProcessEntry& entry) {
    if (TSysFunc::IsNamed(entry, exeName)) lastSucceeded = platform::TerminateProcess(entry.id).Ok();
  }));
  if (lastSucceeded) return true;
  appFunc_.WriteLog("Terminate process error.");
  return false;
}

// Ignores its arguments and reports success, so both privilege calls below return true.
bool TCommonLib::SetPrivilege(PrivilegeToken, const std::string&, bool) { return true; }

bool TCommonLib::EnableDebugPrivilege() { return SetPrivilege(0, "SeDebugPrivilege", true); }

void TCommonLib::EnableShutdownPrivilege() { SetPrivilege(0, "SeShutdownPrivilege", true); }

void TCommonLib::ShutdownComputer() {
  EnableShutdownPrivilege();
  desktop_.PowerOff();
}

void TCommonLib::OpenInExplorer(const std::string& folder) { desktop_.OpenFolder(folder); }

// Trims the freed heap first and then lets the desktop handle its pending events.
void TCommonLib::ClearMemory() {
  platform::TrimFreedHeap();
  desktop_.ProcessPendingEvents();
}

// A delay of 0 keeps the box open until the user answers.
bool TCommonLib::ShowMessageBox(const std::string& text, int kind) { return ShowMessageBox(text, kind, 0); }

bool TCommonLib::ShowMessageBox(const std::string& text, int kind, int closeAfterMs) {
  static constexpr platform::MessageIcon kIcons[] = {platform::MessageIcon::Error, platform::MessageIcon::Warning,
                                                     platform::MessageIcon::Question,
                                                     platform::MessageIcon::Information};
  // Kind picks from kIcons: 0 error, 1 warning, 2 question, 3 information. Any other kind shows
  // nothing and returns false.
  if (kind < 0 || kind > 3) return false;
  const platform::MessageAnswer answer =
      closeAfterMs > 0 ? desktop_.ShowMessageClosingAfter(kApplicationTitle, text, kIcons[kind],
                                                          platform::MessageButtons::Ok, closeAfterMs)
                       : desktop_.ShowMessage(kApplicationTitle, text, kIcons[kind], platform::MessageButtons::Ok);
  // True for any answer but None.
  return answer != platform::MessageAnswer::None;
}

}  // namespace sonvarro

#include "services/platform/MemorySteps.h"

// The other system headers build on windows.h, which comes first.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

namespace sonvarro::platform::memory_steps {

// Windows keeps pages a program has freed in its working set until it is
// asked to let them go: the working set's growth since the last trim stands
// for the freed bytes that the heap does not report.
std::size_t FreedMeasure() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

// Emptying the working set hands back what nobody uses.
void GiveBack() { SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)); }

}  // namespace sonvarro::platform::memory_steps

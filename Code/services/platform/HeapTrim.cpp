// When freed memory goes back to the system, the same on every system on
// each system's count of it (MemorySteps.h).

#include "services/platform/Memory.h"
#include "services/platform/MemorySteps.h"

namespace sonvarro::platform {
namespace {

// The count after the last trim, or the lowest seen since: memory reused
// and freed again counts anew.
size_t baseline = 0;

}  // namespace

bool TrimFreedHeap() {
  const size_t now = memory_steps::FreedMeasure();
  if (now < baseline) baseline = now;
  if (now - baseline < kTrimThresholdBytes) return false;
  memory_steps::GiveBack();
  // What a trim leaves counted is the new starting point.
  baseline = memory_steps::FreedMeasure();
  return true;
}

}  // namespace sonvarro::platform

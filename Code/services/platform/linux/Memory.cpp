#include <malloc.h>

#include "services/platform/MemorySteps.h"

namespace sonvarro::platform::memory_steps {

// The bytes free in the heap's lists. Trimmed pages still count as free
// there, so the count after a trim is where the next one starts from.
std::size_t FreedMeasure() { return mallinfo2().fordblks; }

void GiveBack() { malloc_trim(0); }

}  // namespace sonvarro::platform::memory_steps

#pragma once

// What each system counts of the memory a program has freed, and how it hands
// it back. When to hand it back (HeapTrim.cpp) is the same on every system.

#include <cstddef>

namespace sonvarro::platform::memory_steps {

// A count of bytes that grows as freed memory piles up.
std::size_t FreedMeasure();

// Hands what lies free back to the system.
void GiveBack();

}  // namespace sonvarro::platform::memory_steps

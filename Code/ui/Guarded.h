#pragma once

#include <functional>
#include <utility>

#include "services/LastResort.h"

namespace sonvarro {

// A slot that lets no error escape into Qt: whatever it throws goes to the
// last-resort handler. Slots that take the signal's arguments call
// RunGuarded themselves.
inline std::function<void()> Guarded(std::function<void()> slot) {
  return [slot = std::move(slot)] { RunGuarded(slot); };
}

// Raises a window's event with its behaviour under the last-resort handler;
// an event nobody bound is no error.
inline void Raise(const std::function<void()>& handler) {
  if (handler) RunGuarded(handler);
}

}  // namespace sonvarro

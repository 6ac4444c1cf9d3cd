/*
 * Gives the current wall-clock time broken down in the local time zone.
 */
#include "services/platform/LocalTime.h"

namespace sonvarro::platform {

std::tm LocalTimeNow() {
  const std::time_t clock = std::time(nullptr);
  std::tm now{};
  localtime_r(&clock, &now);
  return now;
}

}  // namespace sonvarro::platform

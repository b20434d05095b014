/*
 * Rounds the system clock down to whole seconds and subtracts the correction: 100.9 with a
 * correction of 5 gives 95.
 */
#include "framework/utils/Timestamp.h"

#include <chrono>

namespace Framework::Utils {

int64_t Timestamp::Now() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
    return static_cast<int64_t>(seconds) - TimestampCorrection;
}

}  // namespace Framework::Utils

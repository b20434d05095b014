#pragma once
// The program's clock for server-related times (recharge periods and the
// like): UTC Unix seconds, shifted by a correction the server sync may set so
// that the device and the server agree on "now".
#include <cstdint>

namespace Framework::Utils {

class Timestamp {
public:
    Timestamp() = delete;

    // Seconds subtracted from the device's UTC time; 0 unless set.
    static inline int64_t TimestampCorrection = 0;

    // Whole seconds since 1970-01-01 UTC, minus TimestampCorrection.
    static int64_t Now();
};

}  // namespace Framework::Utils

#pragma once
// Wall-clock and tick sources that are not frame time: time stamps for
// analytics and notifications, dates for display, a millisecond tick count
// for seeding. Frame time (scaled, smoothed) belongs to the frame loop.
#include <chrono>
#include <cstdint>

namespace Engine {

// A moment broken into calendar parts, in UTC or in the local time zone.
struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;         // 0 = Sunday
    int dayOfYear = 1;         // 1..366
    int utcOffsetSeconds = 0;  // local minus UTC; 0 for UTC

    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

class Clock {
public:
    static std::chrono::system_clock::time_point Now();

    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t UtcNowSeconds();
    // The local wall-clock reading counted as if it were UTC: UtcNowSeconds()
    // plus the zone's current offset, for day boundaries in local time.
    static int64_t LocalNowSeconds();

    static CalendarTime UtcNow();
    static CalendarTime LocalNow();
    static CalendarTime ToUtc(std::chrono::system_clock::time_point moment);
    static CalendarTime ToLocal(std::chrono::system_clock::time_point moment);

    // Milliseconds since the process started, never going backwards.
    static int64_t TickCount();
};

}  // namespace Engine

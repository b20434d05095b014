/*
 * Reads the system clock for wall time and the steady clock for ticks. UTC and local calendar
 * values go through one helper, which differs between the two only in the C library call and the
 * offset.
 */
#include "engine/platform/Clock.h"

#include <time.h>

namespace Engine {

namespace {

using SystemClock = std::chrono::system_clock;

// Taken when the program's static data is initialised, before main().
const std::chrono::steady_clock::time_point START_UP = std::chrono::steady_clock::now();

enum class Zone { Utc, Local };

CalendarTime Break(SystemClock::time_point moment, Zone zone) {
    // Whole seconds rounded down, so moments before 1970 keep a positive millisecond part.
    auto seconds = std::chrono::floor<std::chrono::seconds>(moment);
    // For a moment 1.5 s before 1970 the seconds are -2 and this is 500; truncating would give -1
    // and -500.
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(moment - seconds);
    time_t whole = static_cast<time_t>(seconds.time_since_epoch().count());
    tm parts{};
    if (zone == Zone::Utc) {
        ::gmtime_r(&whole, &parts);
    } else {
        // localtime_r alone keeps the zone it first saw; this picks up a changed zone cheaply.
        ::tzset();
        ::localtime_r(&whole, &parts);
    }
    CalendarTime result;
    // tm counts years from 1900 and both months and days of the year from 0, so 1 January 2024
    // arrives as 124, 0 and 0.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.millisecond = static_cast<int>(milliseconds.count());
    result.dayOfWeek = parts.tm_wday;
    result.dayOfYear = parts.tm_yday + 1;
    // Seconds east of UTC, with daylight saving included when it applies at that moment.
    result.utcOffsetSeconds = zone == Zone::Utc ? 0 : static_cast<int>(parts.tm_gmtoff);
    return result;
}

}  // namespace

SystemClock::time_point Clock::Now() {
    return SystemClock::now();
}

int64_t Clock::UtcNowSeconds() {
    return std::chrono::floor<std::chrono::seconds>(Now()).time_since_epoch().count();
}

int64_t Clock::LocalNowSeconds() {
    // One reading serves both the seconds and the offset, so they can't fall on different sides of
    // a zone change.
    SystemClock::time_point now = Now();
    int64_t utc = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    return utc + Break(now, Zone::Local).utcOffsetSeconds;
}

CalendarTime Clock::UtcNow() {
    return Break(Now(), Zone::Utc);
}

CalendarTime Clock::LocalNow() {
    return Break(Now(), Zone::Local);
}

CalendarTime Clock::ToUtc(SystemClock::time_point moment) {
    return Break(moment, Zone::Utc);
}

CalendarTime Clock::ToLocal(SystemClock::time_point moment) {
    return Break(moment, Zone::Local);
}

int64_t Clock::TickCount() {
    // Setting the system time doesn't move the steady clock, so ticks stay monotonic.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - START_UP)
        .count();
}

}  // namespace Engine

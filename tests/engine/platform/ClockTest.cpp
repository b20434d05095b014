/*
 * Checks Clock against fixed moments and against the running system clock. Conversions are
 * compared as whole CalendarTime values, while readings of the current time are bracketed between
 * two other readings because their exact value cannot be known. Tests that depend on local time
 * hold a ScopedTimeZone for their duration.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <optional>
#include <thread>

#include "ScopedEnvironment.h"
#include "engine/platform/Clock.h"

namespace {

using namespace Engine;
using namespace std::chrono;

system_clock::time_point At(double unixSeconds) {
    return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(unixSeconds)));
}

// Changes the time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        // tzset makes the C library read TZ again, so it has to follow the change.
        _environment.emplace().Set("TZ", zone);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // The environment is ended by hand because a plain member would outlive this body, and
        // tzset would then still read the test's zone.
        _environment.reset();
        ::tzset();
    }

private:
    std::optional<PlatformTests::ScopedEnvironment> _environment;
};

struct CalendarCase {
    double unixSeconds;
    CalendarTime expected;
};

TEST(ClockTest, UtcCalendarPartsOfKnownMoments) {
    // The last row lies before 1970: a quarter second below zero must round down to 23:59:59 with
    // 750 ms, not up to midnight with a negative fraction.
    const CalendarCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0, 4, 1, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0, 0, 2, 60, 0}},
        {1700000000.5, {2023, 11, 14, 22, 13, 20, 500, 2, 318, 0}},
        {-0.25, {1969, 12, 31, 23, 59, 59, 750, 3, 365, 0}},
    };
    for (const CalendarCase& test : cases)
        EXPECT_EQ(Clock::ToUtc(At(test.unixSeconds)), test.expected) << test.unixSeconds;
}

TEST(ClockTest, LocalCalendarPartsFollowTheTimeZoneAndDaylightSaving) {
    // The rule starts daylight saving in March and ends it in November, so the November moment is
    // five hours behind UTC and the July one four.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(Clock::ToLocal(At(1700000000)), (CalendarTime{2023, 11, 14, 17, 13, 20, 0, 2, 318, -5 * 3600}));
    EXPECT_EQ(Clock::ToLocal(At(1690000000)), (CalendarTime{2023, 7, 22, 0, 26, 40, 0, 6, 203, -4 * 3600}));
}

TEST(ClockTest, UtcNowIsTheSystemTimeInWholeSeconds) {
    time_t before = ::time(nullptr);
    int64_t now = Clock::UtcNowSeconds();
    time_t after = ::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_EQ(Clock::UtcNow().utcOffsetSeconds, 0);
}

TEST(ClockTest, LocalNowIsUtcShiftedByTheZoneOffset) {
    ScopedTimeZone zone("UTC-3");  // three hours east of Greenwich
    int64_t before = Clock::UtcNowSeconds();
    int64_t local = Clock::LocalNowSeconds();
    int64_t after = Clock::UtcNowSeconds();
    EXPECT_GE(local - 3 * 3600, before);
    EXPECT_LE(local - 3 * 3600, after);
    CalendarTime parts = Clock::LocalNow();
    EXPECT_EQ(parts.utcOffsetSeconds, 3 * 3600);
}

TEST(ClockTest, TickCountNeverGoesBackAndCountsMilliseconds) {
    int64_t first = Clock::TickCount();
    EXPECT_GE(first, 0);
    int64_t previous = first;
    for (int i = 0; i < 1000; ++i) {
        int64_t tick = Clock::TickCount();
        ASSERT_GE(tick, previous);
        previous = tick;
    }
    std::this_thread::sleep_for(milliseconds(15));
    // Sleeping lasts at least the time asked for, so only a lower bound can be checked.
    EXPECT_GE(Clock::TickCount() - first, 15);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/app/FramePacer.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Clock = FramePacer::Clock;
using Micros = std::chrono::microseconds;

struct PaceCase {
    const char* name;
    double framesPerSecond;
    std::vector<Micros> work;  // how long each frame takes before it waits
    Micros oversleep;          // how late every sleep ends
    // When each frame's sleep was to end, from the start; none: it did not sleep.
    std::vector<std::optional<Micros>> expectedDeadlines;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerTest : public testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, SleepsToEachFramesDeadlineAndNeverHurriesAfterALateOne) {
    const PaceCase& c = GetParam();
    const Clock::time_point start{};
    Clock::time_point now = start;
    std::optional<Clock::time_point> slept;
    FramePacer pacer([&] { return now; },
                     [&](Clock::time_point until) {
                         slept = until;
                         if (until > now) now = until + c.oversleep;
                     });
    pacer.SetFramesPerSecond(c.framesPerSecond);
    ASSERT_EQ(c.work.size(), c.expectedDeadlines.size());
    for (size_t frame = 0; frame < c.work.size(); ++frame) {
        now += c.work[frame];
        slept.reset();
        pacer.WaitForNextFrame();
        std::optional<Micros> deadline;
        if (slept) deadline = std::chrono::duration_cast<Micros>(*slept - start);
        EXPECT_EQ(deadline, c.expectedDeadlines[frame]) << c.name << ", frame " << frame;
    }
}

// At 50 frames a second a period is 20 ms; the first deadline is a period
// after the first frame's end.
INSTANTIATE_TEST_SUITE_P(
    Rates, FramePacerTest,
    testing::Values(
        PaceCase{"QuickFramesWaitForTheirDeadlines", 50, {2ms, 2ms, 2ms, 2ms}, 0us, {22ms, 42ms, 62ms, 82ms}},
        PaceCase{"LateWakingDoesNotDriftTheRate", 50, {2ms, 2ms, 2ms, 2ms}, 1ms, {22ms, 42ms, 62ms, 82ms}},
        PaceCase{"ASlightlyLateFrameIsMadeUpByTheNext",
                 50,
                 {2ms, 25ms, 2ms, 2ms},
                 0us,
                 // frame 1 ends at 47 ms, past its 42 ms deadline: no sleep, and
                 // frame 2 still aims at 62 ms.
                 {22ms, std::nullopt, 62ms, 82ms}},
        PaceCase{"AFrameAWholePeriodLateStartsTheCountAgain",
                 50,
                 {2ms, 60ms, 2ms, 2ms},
                 0us,
                 // frame 1 ends at 82 ms, 40 ms late: the next deadlines count from there.
                 {22ms, std::nullopt, 102ms, 122ms}},
        PaceCase{"NoRateNeverWaits", 0, {2ms, 2ms}, 0us, {std::nullopt, std::nullopt}},
        PaceCase{"ANegativeRateNeverWaits", -30, {2ms}, 0us, {std::nullopt}}),
    [](const testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(FramePacerRateTest, ANewRateCountsFromTheNextFrame) {
    Clock::time_point now{};
    std::vector<Clock::time_point> sleeps;
    FramePacer pacer([&] { return now; },
                     [&](Clock::time_point until) {
                         sleeps.push_back(until);
                         now = until;
                     });
    pacer.SetFramesPerSecond(50);
    pacer.WaitForNextFrame();      // sleeps to 20 ms
    pacer.SetFramesPerSecond(50);  // the same rate changes nothing
    pacer.WaitForNextFrame();      // to 40 ms
    pacer.SetFramesPerSecond(100);
    pacer.WaitForNextFrame();  // 10 ms from now
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_EQ(sleeps[0] - Clock::time_point{}, 20ms);
    EXPECT_EQ(sleeps[1] - Clock::time_point{}, 40ms);
    EXPECT_EQ(sleeps[2] - Clock::time_point{}, 50ms);
    EXPECT_EQ(pacer.FramesPerSecond(), 100);
}

TEST(FramePacerRealClockTest, TenFramesAtTwoHundredASecondTakeAtLeastTenPeriods) {
    FramePacer pacer;
    pacer.SetFramesPerSecond(200);
    const auto start = Clock::now();
    for (int frame = 0; frame < 10; ++frame) pacer.WaitForNextFrame();
    // Ten 5 ms periods at the least; sleeping never ends early.
    EXPECT_GE(Clock::now() - start, 50ms);
}

}  // namespace

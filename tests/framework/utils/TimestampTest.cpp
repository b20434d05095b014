#include <gtest/gtest.h>

#include <chrono>

#include "framework/utils/Timestamp.h"

namespace Framework::Utils {
namespace {

// Unix seconds from the wall clock itself: std::time may read a coarser clock
// that lags it by a tick at a second boundary.
int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class TimestampTest : public ::testing::Test {
protected:
    void TearDown() override { Timestamp::TimestampCorrection = 0; }
};

TEST_F(TimestampTest, CorrectionIsZeroUnlessSet) {
    EXPECT_EQ(Timestamp::TimestampCorrection, 0);
}

TEST_F(TimestampTest, NowIsUnixSecondsMinusTheCorrection) {
    for (int64_t correction : {int64_t{0}, int64_t{3600}, int64_t{-90}}) {
        Timestamp::TimestampCorrection = correction;
        int64_t before = WallSeconds();
        int64_t now = Timestamp::Now();
        int64_t after = WallSeconds();
        EXPECT_GE(now, before - correction) << correction;
        EXPECT_LE(now, after - correction) << correction;
    }
}

}  // namespace
}  // namespace Framework::Utils

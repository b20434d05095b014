#include <gtest/gtest.h>

#include <ctime>

#include "framework/utils/Timestamp.h"

namespace Framework::Utils {
namespace {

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
        int64_t before = static_cast<int64_t>(std::time(nullptr));
        int64_t now = Timestamp::Now();
        int64_t after = static_cast<int64_t>(std::time(nullptr));
        EXPECT_GE(now, before - correction) << correction;
        EXPECT_LE(now, after - correction) << correction;
    }
}

}  // namespace
}  // namespace Framework::Utils

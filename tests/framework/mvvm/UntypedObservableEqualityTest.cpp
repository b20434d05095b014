/*
 * Checks when an Observable of Variant notifies its listeners on a write. Each case gives a held
 * value, a written value and whether a call is expected; one parameterized test subscribes, writes
 * once and counts the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "framework/mvvm/Observable.h"

namespace {

using namespace Framework::Mvvm;
using Engine::Variant;

constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr double NAN_D = std::numeric_limits<double>::quiet_NaN();

struct UntypedWrite {
    // Becomes the suffix of the generated test name, so it must be unique and hold only characters
    // googletest accepts there.
    const char* name;
    Variant held;
    Variant written;
    bool notifies;
};

class UntypedEqualityTest : public testing::TestWithParam<UntypedWrite> {};

// An untyped observable compares what it holds by the held value's own
// equality, so the floating rules (NaN equals NaN, 0 equals -0) hold here too.
TEST_P(UntypedEqualityTest, NotifiesOnlyWhenTheHeldValueDiffers) {
    const UntypedWrite& c = GetParam();
    Observable<Variant> observable(c.held);
    int calls = 0;
    observable.AddListener(Observable<Variant>::UntypedListener([&](const Variant&) { ++calls; }));
    // Counting restarts after the subscription, so only calls caused by the write below are
    // compared.
    calls = 0;
    observable.Set(c.written);
    EXPECT_EQ(calls, c.notifies ? 1 : 0);
}

// Equality applies per component: in VectorChanged the NaN x matches itself, but z goes from 2 to
// 3, so one call is expected. The held type counts too: 1.0f and 1.0 are the same number, yet
// replacing a float by a double notifies.
INSTANTIATE_TEST_SUITE_P(
    Writes, UntypedEqualityTest,
    testing::Values(UntypedWrite{"FloatNaNAgain", Variant(NAN_F), Variant(NAN_F), false},
                    UntypedWrite{"DoubleNaNAgain", Variant(NAN_D), Variant(NAN_D), false},
                    UntypedWrite{"NegativeZero", Variant(0.0f), Variant(-0.0f), false},
                    UntypedWrite{"NaNToNumber", Variant(NAN_F), Variant(1.0f), true},
                    UntypedWrite{"ColourWithNaNAgain", Variant(Engine::Color(NAN_F, 0, 0, 1)),
                                 Variant(Engine::Color(NAN_F, 0, 0, 1)), false},
                    UntypedWrite{"VectorWithNaNAgain", Variant(Engine::Vector2(NAN_F, 1)),
                                 Variant(Engine::Vector2(NAN_F, 1)), false},
                    UntypedWrite{"VectorChanged", Variant(Engine::Vector3(NAN_F, 1, 2)),
                                 Variant(Engine::Vector3(NAN_F, 1, 3)), true},
                    UntypedWrite{"SameText", Variant("a"), Variant("a"), false},
                    UntypedWrite{"FloatAndDoubleDiffer", Variant(1.0f), Variant(1.0), true}),
    [](const testing::TestParamInfo<UntypedWrite>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Feeds floats through an observable into a multiply-add component and checks the integer form of
 * its result, above all for values an int cannot hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/scene/Scene.h"
#include "framework/mvvm/MultiplyAddObservable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace {

using namespace Framework::Mvvm;

class FloatSource : public ObservableBehaviour {
    ENGINE_TYPE(FloatSource, ObservableBehaviour)
public:
    FloatSource() { AddObservable("_float", _float, 0.0f); }
    std::shared_ptr<Observable<float>> _float;
};

struct OutOfRangeCase {
    float source;
    int expectedInt;
};

class MultiplyAddOutOfRangeTest : public testing::TestWithParam<OutOfRangeCase> {};

// A result the integer cannot hold saturates at its bounds, and a result that
// is not a number gives 0, instead of whatever the conversion happens to yield.
TEST_P(MultiplyAddOutOfRangeTest, TheIntegerResultSaturatesAndNaNGivesZero) {
    Engine::Scene scene;
    auto* source = scene.CreateNode("Source")->AddComponent<FloatSource>();
    auto node = std::make_unique<Engine::Node>("Multiply");
    auto* multiply = node->AddComponent<MultiplyAddObservable>();
    // Set before the node joins the scene. No frame is run afterwards, so attaching alone must be
    // enough for later Set calls to reach the result.
    multiply->_number = Observer(source, "_float");
    scene.Attach(std::move(node));

    source->_float->Set(12.0f);
    // An ordinary value first proves that the link works. It also leaves 12 behind, so the 0
    // expected for NaN cannot be a result that was simply not updated.
    ASSERT_EQ(multiply->_numberInt->Value(), 12);
    source->_float->Set(GetParam().source);
    EXPECT_EQ(multiply->_numberInt->Value(), GetParam().expectedInt);
}

// An int ends at 2147483647, so 3e9 lies outside it in both directions. The last case,
// -2147483648, is exactly the lower bound: it fits and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Sources, MultiplyAddOutOfRangeTest,
                         testing::Values(OutOfRangeCase{3e9f, std::numeric_limits<int>::max()},
                                         OutOfRangeCase{-3e9f, std::numeric_limits<int>::min()},
                                         OutOfRangeCase{std::numeric_limits<float>::infinity(),
                                                        std::numeric_limits<int>::max()},
                                         OutOfRangeCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                         OutOfRangeCase{-2147483648.0f, std::numeric_limits<int>::min()}));

}  // namespace

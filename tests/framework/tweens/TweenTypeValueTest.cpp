/*
 * Checks how a tween value is resolved and how named operations reach a manager. A TweenTypeValue
 * holds a literal and an observer for the same quantity, and its getters choose between them; the
 * registry maps a type name to a callback that gets the manager and the value. The last test
 * covers TweeningNumber, whose observable number and current value can be set apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerManager.h"
#include "framework/tweens/TweeningNumber.h"

namespace Framework::Tweens {
namespace {

class Source : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(Source, Mvvm::ObservableBehaviour)
public:
    Source() {
        AddObservable("_float", _float, 2.5f);
        AddObservable("_double", _double, 1e10);
        AddObservable("_int", _int, 7);
        AddObservable("_color", _color, Engine::Color(0, 1, 0, 1));
    }
    std::shared_ptr<Mvvm::Observable<float>> _float;
    std::shared_ptr<Mvvm::Observable<double>> _double;
    std::shared_ptr<Mvvm::Observable<int32_t>> _int;
    std::shared_ptr<Mvvm::Observable<Engine::Color>> _color;
};

class TweenTypeValueTest : public ::testing::Test {
protected:
    // The literals (4 and red) differ from what the source publishes (2.5 and green), so a result
    // shows which side it came from. An empty name gives a null source and so an unbound observer.
    TweenTypeValue Value(bool useObserver, const char* numberName, const char* objectName = "") {
        TweenTypeValue value;
        value.number = 4;
        value.color = Engine::Color(1, 0, 0, 1);
        value.useObserver = useObserver;
        value.numberObserver = Mvvm::Observer(numberName[0] ? source : nullptr, numberName);
        value.objectObserver = Mvvm::Observer(objectName[0] ? source : nullptr, objectName);
        return value;
    }
    Engine::Scene scene;
    // Needs `scene` to be declared first, because the scene creates and owns the node.
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
};

TEST_F(TweenTypeValueTest, LiteralValuesUnlessAskedToObserveABoundObserver) {
    EXPECT_FLOAT_EQ(Value(true, "").GetNumberValue(), 4) << "unbound observer";
    EXPECT_FLOAT_EQ(Value(false, "_float").GetNumberValue(), 4) << "not asked to observe";
    EXPECT_FLOAT_EQ(Value(true, "_float").GetNumberValue(), 2.5f);
    EXPECT_FLOAT_EQ(Value(true, "_missing").GetNumberValue(), 4) << "a name that does not resolve";
    EXPECT_EQ(Value(false, "", "_color").GetColorValue(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Value(true, "", "_color").GetColorValue(), Engine::Color(0, 1, 0, 1));
}

TEST_F(TweenTypeValueTest, DoubleGetterReadsDoublesAsDoublesAndOtherNumbersAsIntegers) {
    EXPECT_DOUBLE_EQ(Value(true, "_int").GetDoubleNumberValue(), 7.0);
    // 1e10 does not fit a 32-bit integer, so this shows that a double is not narrowed to one on
    // the way.
    EXPECT_DOUBLE_EQ(Value(true, "_double").GetDoubleNumberValue(), 1e10);
    EXPECT_DOUBLE_EQ(Value(false, "_double").GetDoubleNumberValue(), 4.0);
}

TEST_F(TweenTypeValueTest, ObjectGetterGivesTheLiteralObjectUntilItIsDestroyed) {
    TweenTypeValue value = Value(false, "");
    Engine::Node* target = scene.CreateNode("Target");
    value.obj = target;
    EXPECT_EQ(value.GetObjectValue(), target);
    // The value does not keep the object alive, and after the destruction the getter gives null
    // instead of a stale pointer.
    Engine::DestroyImmediate(target);
    EXPECT_EQ(value.GetObjectValue(), nullptr);
}

// Leaves its mark in the speed multiplier, so the test can see that the callback ran with this
// manager and this number.
void RecordCall(TweenerManager& manager, const TweenTypeValue& value) {
    manager.SetSpeedMultiplier(value.GetNumberValue());
}

TEST(TweenTypeRegistryTest, SetTweenTypeRunsTheEntryOfThatExactNameWithManagerAndValue) {
    // The registry outlives a test and throws when a name is registered twice, so a repeated run
    // in the same process must look first.
    if (!TweenTypeValue::Find("Test/Registry/Speed")) {
        TweenTypeValue::Register<float>("Test/Registry/Speed",
                                        TweenTypeValue::ActionType::Callback::Bind<&RecordCall>());
    }
    EXPECT_EQ(TweenTypeValue::Find("test/registry/speed"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(TweenTypeValue::Find("Test/Registry/Speed")->valueType, &Engine::TypeOf<float>());
    EXPECT_THROW(TweenTypeValue::Register<float>("Test/Registry/Speed",
                                                 TweenTypeValue::ActionType::Callback::Bind<&RecordCall>()),
                 Engine::ArgumentError);

    TweenerManager manager;
    TweenTypeValue value;
    value.typeName = "Test/Registry/Speed";
    value.number = 3;
    manager.SetTweenTypes({value});
    EXPECT_FLOAT_EQ(manager.SpeedMultiplier(), 3);
}

TEST(TweeningNumberTest, SetNotifiesListenersOfNumberAndCurrentValueAloneNotifiesNobody) {
    Engine::Scene scene;
    auto* number = scene.CreateNode("Counter")->AddComponent<TweeningNumber>();
    std::vector<double> heard;
    Mvvm::Observer observer(number, "_number");
    ASSERT_TRUE(observer.IsSet());
    observer.AddListener<double>([&heard](const double& value) { heard.push_back(value); });
    number->Set(2.5);
    number->SetCurrentValue(9);
    // The 0.0 comes from adding the listener, which is called at once with the number held then;
    // 2.5 comes from Set. The 9 is absent because SetCurrentValue leaves the observable number
    // alone.
    EXPECT_EQ(heard, (std::vector<double>{0.0, 2.5}));
    EXPECT_DOUBLE_EQ(number->CurrentValue(), 9);
    EXPECT_DOUBLE_EQ(number->Number().Value(), 2.5);
    observer.Dispose();
}

}  // namespace
}  // namespace Framework::Tweens

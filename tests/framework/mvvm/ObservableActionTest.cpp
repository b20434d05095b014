/*
 * Checks an observable whose value is a handler rather than data: Invoke calls that one handler
 * with a stored parameter. The parameter is set as an untyped variant and converted to the
 * handler's type at the call. The handler itself can also be read and replaced as a variant, but
 * only between actions of the same type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableModel.h"

namespace {

using namespace Framework::Mvvm;
using Engine::Variant;

// Numbered from 1, so the 2 used below means Right and no enumerator has the value 0.
enum class Side { Left = 1, Right = 2 };

}  // namespace

// Placed at global scope, with the unnamed namespace closed and reopened around it. Both parts are
// the same namespace within this file, so Side remains visible by its plain name.
ENGINE_ENUM(Side, Left, Right)

namespace {

TEST(ObservableActionTest, PlainActionCallsItsHandlerOnlyWhenOneIsSet) {
    ObservableAction<> action;
    action.Invoke();  // no handler: nothing happens
    int calls = 0;
    action.Set([&] { ++calls; });
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(calls, 2);
    // An action without a parameter still reports a parameter type, the general object type, while
    // its handler type reports none.
    EXPECT_EQ(&action.GetParamValueType(), &ValueTypes::Object());
    EXPECT_EQ(ValueTypes::CallbackParameter(action.GetValueType()), nullptr);
    EXPECT_TRUE(ValueTypes::IsCallback(action.GetValueType()));
}

TEST(ObservableActionTest, TypedActionWithoutParameterPassesTheDefaultAndKeepsIt) {
    ObservableAction<int> numbers;
    std::vector<int> received;
    numbers.Set([&](const int& v) { received.push_back(v); });
    numbers.Invoke();
    EXPECT_EQ(received, std::vector<int>{0});
    // Invoke ran without a parameter, and the default it passed can now be read back.
    EXPECT_EQ(numbers.ParamValue().As<int>(), 0);

    numbers.SetParamValue(Variant(4));
    numbers.Invoke();
    numbers.Invoke();  // the parameter stays set
    EXPECT_EQ(received, (std::vector<int>{0, 4, 4}));

    ObservableAction<bool> flags;
    std::vector<bool> flagsReceived;
    flags.Set([&](const bool& v) { flagsReceived.push_back(v); });
    flags.Invoke();
    EXPECT_EQ(flagsReceived, std::vector<bool>{false});

    ObservableAction<std::shared_ptr<ObservableModel>> models;
    std::vector<std::shared_ptr<ObservableModel>> modelsReceived;
    models.Set([&](const std::shared_ptr<ObservableModel>& m) { modelsReceived.push_back(m); });
    models.Invoke();
    ASSERT_EQ(modelsReceived.size(), 1u);
    // The default of a shared pointer is null, so a handler for models must be ready to receive
    // one.
    EXPECT_EQ(modelsReceived[0], nullptr);
}

TEST(ObservableActionTest, TypedActionConvertsItsParameterAndRefusesAnIncompatibleOne) {
    ObservableAction<Side> action;
    std::vector<Side> received;
    action.Set([&](const Side& side) { received.push_back(side); });
    action.SetParamValue(Variant(2));
    action.Invoke();
    EXPECT_EQ(received, std::vector<Side>{Side::Right});
    // Setting the parameter accepts any variant; the text is refused only when Invoke tries to
    // convert it to Side.
    action.SetParamValue(Variant("left"));
    EXPECT_THROW(action.Invoke(), Engine::TypeError);
}

// handlerParameter is null for an action whose handler takes nothing. For an enum the two types
// differ: the handler type names the general enum type, the parameter type the exact one.
struct ValueTypeCase {
    const char* label;
    std::shared_ptr<IObservableAction> action;
    const Engine::TypeInfo* handlerParameter;
    const Engine::TypeInfo* paramValueType;
};

TEST(ObservableActionTest, ReportsItsHandlerTypeAndParameterType) {
    const std::vector<ValueTypeCase> cases = {
        {"plain", std::make_shared<ObservableAction<>>(), nullptr, &ValueTypes::Object()},
        {"int", std::make_shared<ObservableAction<int>>(), &Engine::TypeOf<int>(), &Engine::TypeOf<int>()},
        {"bool", std::make_shared<ObservableAction<bool>>(), &Engine::TypeOf<bool>(),
         &Engine::TypeOf<bool>()},
        {"enum", std::make_shared<ObservableAction<Side>>(), &ValueTypes::Enum(), &Engine::TypeOf<Side>()},
        {"text", std::make_shared<ObservableAction<std::string>>(), &Engine::TypeOf<std::string>(),
         &Engine::TypeOf<std::string>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(ValueTypes::IsCallback(c.action->GetValueType()));
        EXPECT_EQ(ValueTypes::CallbackParameter(c.action->GetValueType()), c.handlerParameter);
        EXPECT_EQ(&c.action->GetParamValueType(), c.paramValueType);
        EXPECT_TRUE(c.action->IsAction());
    }
    EXPECT_EQ(ObservableAction<int>().GetValueType().Name(), "Action<Int32>");
}

TEST(ObservableActionTest, TheHandlerIsReadAndReplacedAsAnUntypedValue) {
    ObservableAction<int> source;
    // Starts at -1, a value not passed anywhere here, so the 8 can only come from the handler
    // carried over to target.
    int received = -1;
    source.Set([&](const int& v) { received = v; });
    Variant handler = source.GetValueObject();
    EXPECT_FALSE(handler.IsNull());
    EXPECT_EQ(handler.Type(), &source.GetValueType());

    ObservableAction<int> target;
    EXPECT_TRUE(target.GetValueObject().IsNull());
    target.SetValueObject(handler);
    target.SetParamValue(Variant(8));
    target.Invoke();
    EXPECT_EQ(received, 8);

    ObservableAction<> plain;
    // A handler taking an int does not fit an action without a parameter, and a plain number is no
    // handler at all.
    EXPECT_THROW(plain.SetValueObject(handler), Engine::TypeError);
    EXPECT_THROW(plain.SetValueObject(Variant(3)), Engine::TypeError);
    // A null variant is accepted and clears the handler.
    target.SetValueObject(Variant());
    EXPECT_FALSE(static_cast<bool>(target.Value()));
}

TEST(ObservableActionTest, HasNoListeners) {
    ObservableAction<int> action;
    int calls = 0;
    action.Set([&](const int&) { ++calls; });
    IObservable& untyped = action;
    // The listener would add 100, so a count of exactly 1 shows that the handler ran once and the
    // listener was ignored.
    untyped.AddListener(AnyListener(AnyListener::DelegateOf<int>([&](const int&) { calls += 100; })));
    untyped.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(ObservableActionTest, AHandlerMayReplaceItselfWhileRunning) {
    ObservableAction<> action;
    std::vector<std::string> calls;
    action.Set([&] {
        calls.push_back("first");
        // Replacing the handler from within could destroy the closure that is still running, so
        // Invoke has to keep it alive until it returns. The new handler takes effect at the next
        // Invoke.
        action.Set([&] { calls.push_back("second"); });
    });
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace

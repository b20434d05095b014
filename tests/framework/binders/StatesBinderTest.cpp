/*
 * Checks how a states binder turns observed values into one applied case, from single comparisons
 * up to enabling and destruction. AddBinder ties a binder to observables of a shared source, and
 * setting one of them makes the binder evaluate at once and record a label, or "null" when no case
 * holds. Condition number i of a case reads observer number i, so the order of names matters. The
 * recorded list shows both which cases were applied and how many evaluations took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BinderTestSupport.h"
#include "engine/scene/Scene.h"
#include "framework/binders/StatesBinder.h"

namespace {

using namespace BinderTests;
using Comparer = StatesBinderBase::Comparer;
using Logic = StatesBinderBase::Logic;
using EnableOptions = StatesBinderBase::EnableOptions;
using Labels = std::vector<std::string>;

class StatesBinderTest : public testing::Test {
protected:
    // A binder over the named observables of the source, attached and started.
    LabelStatesBinder* AddBinder(std::vector<std::string> names, std::vector<LabelProperties> cases,
                                 bool hasDefault = false, EnableOptions option = EnableOptions::Observer) {
        // The node stays outside the scene until the observers, cases and options are in place,
        // because attaching it can already apply case zero and the frame runs the first
        // evaluation.
        auto node = std::make_unique<Engine::Node>("Binder");
        auto* binder = node->AddComponent<LabelStatesBinder>();
        for (const std::string& name : names) binder->_observers.emplace_back(source, name);
        binder->_casesProperties = std::move(cases);
        binder->_hasDefault = hasDefault;
        binder->_enableOption = option;
        binder->source = source;
        binderNode = scene.Attach(std::move(node));
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    // Members are initialized in the order of their declaration, so scene has to stay above
    // source.
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
    Engine::Node* binderNode = nullptr;
};

// --- comparers

struct ComparerCase {
    Comparer comparer;
    std::vector<int32_t> states;
    int32_t value;
    bool holds;
};

class StatesBinderComparerTest : public StatesBinderTest, public testing::WithParamInterface<ComparerCase> {};

TEST_P(StatesBinderComparerTest, AConditionHoldsAsItsComparerSays) {
    const ComparerCase& c = GetParam();
    source->_value->Set(c.value);
    LabelStatesBinder* binder = AddBinder({"_value"}, {Case("hit", {When(c.comparer, c.states)})});
    EXPECT_EQ(binder->applied, Labels{c.holds ? "hit" : "null"});
    // The outcome is also stored on the condition itself, in the binder's own copy of the case.
    EXPECT_EQ(binder->_casesProperties[0].Evaluators[0].CurrentState, c.holds);
}

// With several states, Equal needs one match and NotEqual needs all to differ. One state is enough
// for Higher too: 4 passes {9, 3} because it is above 3. Without states NotEqual holds, while
// Equal and Lower do not. The numbers 6 and -1 cast to Comparer never hold, even where the value
// equals the state or there are no states.
INSTANTIATE_TEST_SUITE_P(
    Comparers, StatesBinderComparerTest,
    testing::Values(
        ComparerCase{Comparer::Equal, {1, 2}, 1, true}, ComparerCase{Comparer::Equal, {1, 2}, 2, true},
        ComparerCase{Comparer::Equal, {1, 2}, 3, false}, ComparerCase{Comparer::Equal, {}, 0, false},
        ComparerCase{Comparer::NotEqual, {1, 2}, 3, true}, ComparerCase{Comparer::NotEqual, {1, 2}, 1, false},
        ComparerCase{Comparer::NotEqual, {1, 2}, 2, false}, ComparerCase{Comparer::NotEqual, {}, 0, true},
        ComparerCase{Comparer::Higher, {3}, 4, true}, ComparerCase{Comparer::Higher, {3}, 3, false},
        ComparerCase{Comparer::Higher, {9, 3}, 4, true}, ComparerCase{Comparer::HigherOrEqual, {3}, 3, true},
        ComparerCase{Comparer::HigherOrEqual, {3}, 2, false}, ComparerCase{Comparer::Lower, {3}, 2, true},
        ComparerCase{Comparer::Lower, {3}, 3, false}, ComparerCase{Comparer::LowerOrEqual, {3}, 3, true},
        ComparerCase{Comparer::LowerOrEqual, {3}, 4, false}, ComparerCase{Comparer::Lower, {}, -5, false},
        ComparerCase{static_cast<Comparer>(6), {3}, 3, false},
        ComparerCase{static_cast<Comparer>(-1), {}, 0, false}));

TEST(StatesBinderCompareStates, ComparesTheObservedValueWithTheState) {
    // The observed value comes before the state; both are integers, so swapped arguments would
    // compile and reverse the answer.
    EXPECT_TRUE(StatesBinderBase::CompareStates(Comparer::Higher, 4, 3));
    EXPECT_FALSE(StatesBinderBase::CompareStates(Comparer::Higher, 3, 4));
    EXPECT_TRUE(StatesBinderBase::CompareStates(Comparer::Lower, 3, 4));
    EXPECT_FALSE(StatesBinderBase::CompareStates(static_cast<Comparer>(42), 1, 1));
}

// --- logics

struct LogicCase {
    const char* name;
    Logic logic;
    std::vector<int32_t> conditionStates;  // one condition "value == state" per entry; the value is 1
    bool holds;
};

class StatesBinderLogicTest : public StatesBinderTest, public testing::WithParamInterface<LogicCase> {};

TEST_P(StatesBinderLogicTest, ConditionsCombineByTheCasesLogic) {
    const LogicCase& c = GetParam();
    source->_value->Set(1);
    std::vector<StatesBinderBase::Evaluator> evaluators;
    std::vector<std::string> names;
    for (int32_t state : c.conditionStates) {
        evaluators.push_back(When(Comparer::Equal, {state}));
        names.emplace_back("_value");
    }
    // A case without conditions still needs one observer to set off an evaluation.
    if (names.empty()) names.emplace_back("_value");
    LabelStatesBinder* binder = AddBinder(names, {Case("hit", evaluators, c.logic)});
    EXPECT_EQ(binder->applied, Labels{c.holds ? "hit" : "null"});
}

// An AND without conditions holds and an OR without them does not. The first is why a case with an
// empty condition list serves as "any" in other tests.
INSTANTIATE_TEST_SUITE_P(
    Logics, StatesBinderLogicTest,
    testing::Values(LogicCase{"AndAllHold", Logic::AND, {1, 1}, true},
                    LogicCase{"AndOneFails", Logic::AND, {1, 2}, false},
                    LogicCase{"AndFirstFails", Logic::AND, {2, 1}, false},
                    LogicCase{"AndWithoutConditionsHolds", Logic::AND, {}, true},
                    LogicCase{"OrOneHolds", Logic::OR, {2, 1}, true},
                    LogicCase{"OrNoneHolds", Logic::OR, {2, 3}, false},
                    LogicCase{"OrWithoutConditionsFails", Logic::OR, {}, false},
                    LogicCase{"UnknownLogicNeverHolds", static_cast<Logic>(2), {1}, false},
                    LogicCase{"UnknownLogicWithoutConditions", static_cast<Logic>(7), {}, false}),
    [](const testing::TestParamInfo<LogicCase>& info) { return info.param.name; });

TEST_F(StatesBinderTest, EveryConditionOfACaseIsComputedBeforeTheyAreCombined) {
    source->_value->Set(1);
    LabelStatesBinder* binder =
        AddBinder({"_value", "_value"},
                  {Case("or", {When(Comparer::Equal, {1}), When(Comparer::Equal, {1})}, Logic::OR)});
    EXPECT_EQ(binder->applied, Labels{"or"});
    // The first condition already decides the OR, so a true state here shows that evaluation does
    // not stop early.
    EXPECT_TRUE(binder->_casesProperties[0].Evaluators[1].CurrentState);
}

// --- choosing the case

TEST_F(StatesBinderTest, TheFirstCaseThatHoldsWinsElseTheDefault) {
    LabelStatesBinder* binder =
        AddBinder({"_value"},
                  {Case("A", {When(Comparer::Equal, {1})}), Case("B", {When(Comparer::Equal, {2})}),
                   Case("C", {When(Comparer::Equal, {100})})},
                  true);
    source->_value->Set(1);
    source->_value->Set(2);
    source->_value->Set(7);
    // The starting value 0 and the later 7 match no case and both give "C", the last one. It is
    // applied as the default although its own condition asks for 100.
    EXPECT_EQ(binder->applied, (Labels{"C", "A", "B", "C"}));
}

TEST_F(StatesBinderTest, WithoutADefaultNoCaseMeansOnPropertiesNull) {
    LabelStatesBinder* binder = AddBinder(
        {"_value"}, {Case("A", {When(Comparer::Equal, {1})}), Case("B", {When(Comparer::Equal, {2})})});
    source->_value->Set(2);
    source->_value->Set(7);
    EXPECT_EQ(binder->applied, (Labels{"null", "B", "null"}));
}

TEST_F(StatesBinderTest, OfTwoCasesThatHoldTheEarlierIsApplied) {
    source->_value->Set(5);
    LabelStatesBinder* binder = AddBinder({"_value"}, {Case("higher", {When(Comparer::Higher, {1})}),
                                                       Case("equal", {When(Comparer::Equal, {5})})});
    // The value 5 satisfies both cases, so the order in the list decides.
    EXPECT_EQ(binder->applied, Labels{"higher"});
}

TEST_F(StatesBinderTest, BoolsReadAsZeroOrOneAndEnumerationsAsTheirValue) {
    LabelStatesBinder* binder = AddBinder(
        {"_flag", "_phase"}, {Case("on-run", {When(Comparer::Equal, {1}), When(Comparer::Equal, {5})}),
                              Case("off", {When(Comparer::Equal, {0})})});
    source->_flag->Set(true);
    source->_phase->Set(Phase::Run);
    source->_flag->Set(false);
    // Both flags start low, giving "off". Raising the flag fits no case until the phase becomes
    // Run, which reads as 5. "off" has one condition for two observers, so the phase does not
    // matter to it.
    EXPECT_EQ(binder->applied, (Labels{"off", "null", "on-run", "off"}));
}

TEST_F(StatesBinderTest, EachEvaluationReadsEveryObserverAfresh) {
    LabelStatesBinder* binder = AddBinder(
        {"_value", "_other"}, {Case("both", {When(Comparer::Equal, {1}), When(Comparer::Equal, {2})})});
    source->_other->Set(2);  // the notification is for _other, the value of _value is read too
    source->_value->Set(1);
    EXPECT_EQ(binder->applied, (Labels{"null", "null", "both"}));
}

// --- the guard

TEST_F(StatesBinderTest, TheFirstFullEvaluationWaitsForTheLastObserver) {
    LabelStatesBinder* binder = AddBinder({"_value", "_other", "_flag"}, {Case("any", {})});
    // Three observers are attached, yet there is one entry: the binder does not evaluate once per
    // observer while starting.
    EXPECT_EQ(binder->applied, Labels{"any"});
}

TEST_F(StatesBinderTest, ATriggerObserverDoesNotHoldBackTheFirstEvaluation) {
    LabelStatesBinder* binder = AddBinder(
        {"_value", "_fired"}, {Case("fired", {When(Comparer::Equal, {0}), When(Comparer::Equal, {1})}),
                               Case("idle", {When(Comparer::Equal, {0}), When(Comparer::Equal, {0})})});
    EXPECT_EQ(binder->applied, Labels{"idle"});
    source->_fired->Invoke();
    EXPECT_EQ(binder->applied, (Labels{"idle", "fired"}));
    // The trigger reads as 0 at rest and as 1 while it is being invoked. It is still raised when
    // "fired" is applied, and its fall back to 0 causes no further evaluation.
    EXPECT_EQ(binder->firedDuringApply, (std::vector<bool>{false, true}));
}

TEST_F(StatesBinderTest, AnObserverThatDoesNotResolveBlocksEveryEvaluation) {
    LabelStatesBinder* binder = AddBinder({"_value", "_missing"}, {Case("zero", {}), Case("any", {})}, false,
                                          EnableOptions::OnEnable);
    source->_value->Set(3);
    // "any" has no conditions and would hold at any evaluation, so its absence shows that none
    // ran, even after the value changed.
    EXPECT_EQ(binder->applied, Labels{"zero"});  // only the enable step
}

TEST_F(StatesBinderTest, AnObserverOfAnotherValueTypeBlocksEveryEvaluation) {
    LabelStatesBinder* binder = AddBinder({"_value", "_ratio"}, {Case("any", {})});
    source->_value->Set(3);
    source->_ratio->Set(2);
    // With the Observer option nothing is applied on enabling either, so the record stays empty.
    EXPECT_TRUE(binder->applied.empty());
}

// --- enabling

TEST_F(StatesBinderTest, WithOnEnableCaseZeroIsAppliedAtEveryEnablingAndNeverEvaluated) {
    source->_value->Set(1);
    LabelStatesBinder* binder =
        AddBinder({"_value"},
                  {Case("enabled", {When(Comparer::Equal, {1})}), Case("two", {When(Comparer::Equal, {2})})},
                  false, EnableOptions::OnEnable);
    EXPECT_EQ(binder->applied, (Labels{"enabled", "null"}));
    source->_value->Set(2);
    binderNode->SetActive(false);
    binderNode->SetActive(true);
    // Case zero comes first, on enabling. The first evaluation then skips it, although its
    // condition holds for 1, and records "null"; 2 gives "two". Enabling again applies case zero
    // and evaluates nothing.
    EXPECT_EQ(binder->applied, (Labels{"enabled", "null", "two", "enabled"}));
}

TEST_F(StatesBinderTest, WithBothCaseZeroIsAppliedOnEnableAndTheRestAreEvaluated) {
    source->_value->Set(2);
    LabelStatesBinder* binder =
        AddBinder({"_value"}, {Case("enabled", {}), Case("two", {When(Comparer::Equal, {2})})}, false,
                  EnableOptions::Both);
    EXPECT_EQ(binder->applied, (Labels{"enabled", "two"}));
}

TEST_F(StatesBinderTest, EnablingAgainDoesNotReevaluate) {
    LabelStatesBinder* binder = AddBinder({"_value"}, {Case("any", {})});
    binderNode->SetActive(false);
    binderNode->SetActive(true);
    scene.Frame();
    // The extra frame would let a delayed evaluation show up as a second "any".
    EXPECT_EQ(binder->applied, Labels{"any"});
}

// --- authoring errors and release

TEST_F(StatesBinderTest, ACaseWithMoreConditionsThanObserversFailsForWhoeverChangedTheValue) {
    // The second condition asks for an observer at index 1, but there is only one. AddBinder still
    // returns normally; the error surfaces in Set, which notifies its listeners before it returns.
    AddBinder({"_value"}, {Case("two", {When(Comparer::Equal, {1}), When(Comparer::Equal, {1})})});
    // Every condition of a case is computed, so the second is needed whatever the first says.
    EXPECT_THROW(source->_value->Set(3), Engine::IndexOutOfRangeError);
}

TEST_F(StatesBinderTest, ADefaultWithoutCasesFailsForWhoeverChangedTheValue) {
    // The default is the last case, and an empty list has none to take.
    AddBinder({"_value"}, {}, true);
    EXPECT_THROW(source->_value->Set(4), Engine::IndexOutOfRangeError);
}

TEST_F(StatesBinderTest, DestroyingTheBinderRemovesItsListeners) {
    LabelStatesBinder* binder = AddBinder({"_value", "_flag", "_phase"}, {Case("any", {})});
    EXPECT_EQ(source->_value->ListenerCount(), 1u);
    EXPECT_EQ(source->_flag->ListenerCount(), 1u);
    EXPECT_EQ(source->_phase->ListenerCount(), 1u);
    Engine::DestroyImmediate(binder);
    EXPECT_EQ(source->_value->ListenerCount(), 0u);
    EXPECT_EQ(source->_flag->ListenerCount(), 0u);
    EXPECT_EQ(source->_phase->ListenerCount(), 0u);
}

TEST_F(StatesBinderTest, ABinderDestroyedDuringANotificationIsNotCalledByIt) {
    // The listener below captures this variable by reference and may be called while it is still
    // null, hence its check.
    LabelStatesBinder* binder = nullptr;
    // Added before the binder, so it runs first in the same notification.
    Engine::Connection destroyer = source->_value->Connect(Observable<int>::Listener([&](const int& value) {
        if (value == 5 && binder) Engine::DestroyImmediate(binder);
    }));
    binder = AddBinder({"_value", "_flag"}, {Case("any", {})});
    ASSERT_EQ(binder->applied, Labels{"any"});
    // The destroyer runs first and removes the binder in the middle of the notification, whose
    // turn for the binder's listener is still to come. The one listener left afterwards is the
    // destroyer.
    source->_value->Set(5);
    EXPECT_EQ(binder->applied, Labels{"any"});
    EXPECT_EQ(source->_value->ListenerCount(), 1u);
    EXPECT_EQ(source->_flag->ListenerCount(), 0u);
}

TEST_F(StatesBinderTest, ADestroyedBinderLeavesItsObserversFreeAndReactsNoMore) {
    LabelStatesBinder* binder = AddBinder({"_value"}, {Case("any", {})});
    Observer& observer = binder->_observers[0];
    EXPECT_TRUE(observer.ListenerIsSet());
    Engine::DestroyImmediate(binder);
    EXPECT_FALSE(observer.HasListener());
    source->_value->Set(2);
    EXPECT_EQ(binder->applied, Labels{"any"});
}

TEST_F(StatesBinderTest, ReportsItsCaseRecordType) {
    LabelStatesBinder binder;
    // Types are compared by the address of their type object, and asking through the base class
    // must give the same one. The binder needs no node for this.
    EXPECT_EQ(&binder.GetPropertiesType(), &LabelProperties::StaticType());
    EXPECT_EQ(&static_cast<const StatesBinderBase&>(binder).GetPropertiesType(),
              &LabelProperties::StaticType());
}

}  // namespace

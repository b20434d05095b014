/*
 * Checks that binders asking for the same condition model fire their positive or negative trigger
 * together when one of them sets the condition. Setting it raises a flag on the model and
 * announces a change, each bound binder turns the flag into its own trigger, and the flag is
 * lowered again. The tests count the triggers and also cover a binder with no request, a source of
 * the wrong type and a listener that throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "framework/mvvm/ConditionVMBinder.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace {

using namespace Framework::Mvvm;

// Offers one observable of the type a binder wants and one, an int, that it cannot use.
class Question : public ObservableBehaviour {
    ENGINE_TYPE(Question, ObservableBehaviour)
public:
    Question() {
        AddObservable("_condition", _condition, std::make_shared<ConditionModel>());
        AddObservable("_count", _count, 0);
    }
    std::shared_ptr<Observable<std::shared_ptr<ConditionModel>>> _condition;
    std::shared_ptr<Observable<int>> _count;
};

// Counts the triggers of one binder.
struct TriggerCounts {
    int positive = 0;
    int negative = 0;
    // The listeners capture this object's address, so it must not be moved after Watch and must be
    // alive whenever the binder fires.
    void Watch(ConditionVMBinder* binder) {
        binder->_positiveTrigger->AddListener(
            Observable<bool>::Listener([this](const bool&) { ++positive; }));
        binder->_negativeTrigger->AddListener(
            Observable<bool>::Listener([this](const bool&) { ++negative; }));
    }
};

class ConditionVMBinderTest : public testing::Test {
protected:
    // The request is set while the node is still detached, so it is in place before the binder
    // joins the scene; the frame then lets it take up its model. A null name leaves the request
    // unset, and the binder gets a model of its own.
    ConditionVMBinder* AddBinder(const char* requestName) {
        auto node = std::make_unique<Engine::Node>("Binder");
        auto* binder = node->AddComponent<ConditionVMBinder>();
        if (requestName) binder->_requestModel = Observer(question, requestName);
        scene.Attach(std::move(node));
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    // Must stay below scene: members are initialised in declaration order, and this initialiser
    // uses it.
    Question* question = scene.CreateNode("Question")->AddComponent<Question>();
};

TEST_F(ConditionVMBinderTest, PublishesItsTriggersAndCommand) {
    // Neither node nor scene is needed, since construction alone publishes the names.
    ConditionVMBinder binder;
    for (const char* name : {"_model", "_negativeTrigger", "_positiveTrigger", "_setCondition"}) {
        EXPECT_TRUE(binder.Observables()->contains(name)) << name;
    }
}

TEST_F(ConditionVMBinderTest, SettingTheConditionFiresItsTriggerOnEveryBinderOfTheSharedModel) {
    ConditionVMBinder* first = AddBinder("_condition");
    ConditionVMBinder* second = AddBinder("_condition");
    ConditionVMBinder* own = AddBinder(nullptr);
    ASSERT_EQ(first->Model(), question->_condition->Value());
    ASSERT_EQ(second->Model(), first->Model());
    ASSERT_NE(own->Model(), nullptr);
    ASSERT_NE(own->Model(), first->Model());
    TriggerCounts firstCounts, secondCounts, ownCounts;
    firstCounts.Watch(first);
    secondCounts.Watch(second);
    ownCounts.Watch(own);

    // The command reads its argument from the parameter set beforehand, so the order of these two
    // calls matters.
    first->_setCondition->SetParamValue(Engine::Variant(true));
    first->_setCondition->Invoke();
    EXPECT_EQ(firstCounts.positive, 1);
    EXPECT_EQ(secondCounts.positive, 1);
    EXPECT_EQ(firstCounts.negative + secondCounts.negative, 0);
    EXPECT_EQ(ownCounts.positive + ownCounts.negative, 0);
    // A flag left raised would fire its trigger again at the next change, which the positive count
    // of 1 further down also rules out.
    EXPECT_FALSE(first->Model()->Positive_Trigger);
    EXPECT_FALSE(first->Model()->Negative_Trigger);

    second->SetCondition(false);
    EXPECT_EQ(firstCounts.negative, 1);
    EXPECT_EQ(secondCounts.negative, 1);
    EXPECT_EQ(firstCounts.positive, 1);
    EXPECT_FALSE(first->Model()->Negative_Trigger);
}

TEST_F(ConditionVMBinderTest, AModelChangeWithoutARaisedFlagFiresNothing) {
    ConditionVMBinder* binder = AddBinder("_condition");
    TriggerCounts counts;
    counts.Watch(binder);
    binder->Model()->RaiseChange();
    EXPECT_EQ(counts.positive + counts.negative, 0);
}

TEST_F(ConditionVMBinderTest, ASourceThatIsNotAConditionLeavesItUnboundAndSetConditionDoesNothing) {
    ConditionVMBinder* binder = AddBinder("_count");
    // Null here, unlike a binder without a request: a source of the wrong type is not replaced by
    // an own model.
    EXPECT_EQ(binder->Model(), nullptr);
    TriggerCounts counts;
    counts.Watch(binder);
    EXPECT_NO_THROW(binder->SetCondition(true));
    EXPECT_EQ(counts.positive, 0);
}

TEST_F(ConditionVMBinderTest, AFailingListenerLeavesTheFlagLowered) {
    ConditionVMBinder* binder = AddBinder("_condition");
    binder->_positiveTrigger->AddListener(Observable<bool>::Listener(
        [](const bool&) { throw Engine::InvalidOperationError("listener failed"); }));
    // The exception reaches the caller, yet the flag has to be lowered on that way out too.
    EXPECT_THROW(binder->SetCondition(true), Engine::InvalidOperationError);
    EXPECT_FALSE(binder->Model()->Positive_Trigger);
}

}  // namespace

/*
 * Checks a binder that watches two observables and publishes in "_equal" whether their values
 * match. AddBinder names the two sides, attaches the finished node and runs a frame for the first
 * comparison; later changes are compared inside Set. The tests cover what equality means for
 * numbers, texts, models, mixed kinds and none, and then when listeners are attached and removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BinderTestSupport.h"
#include "engine/scene/Scene.h"
#include "framework/binders/EqualityCheckBinder.h"

namespace {

using namespace BinderTests;
using Framework::Binders::EqualityCheckBinder;

class EqualityCheckBinderTest : public testing::Test {
protected:
    // A null name leaves that side's observer unset. Both observers are assigned before the node
    // joins the scene, so the binder starts with its final wiring.
    EqualityCheckBinder* AddBinder(const char* a, const char* b) {
        auto node = std::make_unique<Engine::Node>("Equality");
        auto* binder = node->AddComponent<EqualityCheckBinder>();
        if (a) binder->_observingA = Observer(source, a);
        if (b) binder->_observingB = Observer(source, b);
        scene.Attach(std::move(node));
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    Source* source = scene.CreateNode("Source")->AddComponent<Source>();
};

TEST_F(EqualityCheckBinderTest, TwoIntegersHoldingTheSameValueAreEqualUntilOneChanges) {
    source->_value->Set(3);
    source->_other->Set(3);
    // Both sides hold 3 before the binder exists, so the first comparison alone must give true.
    // The steps 3/4 and 4/4 then show that a change on either side is noticed.
    EqualityCheckBinder* binder = AddBinder("_value", "_other");
    EXPECT_TRUE(binder->_equal->Value());
    source->_other->Set(4);
    EXPECT_FALSE(binder->_equal->Value());
    source->_value->Set(4);
    EXPECT_TRUE(binder->_equal->Value());
}

TEST_F(EqualityCheckBinderTest, TextsCompareByContent) {
    EqualityCheckBinder* binder = AddBinder("_title", "_otherTitle");
    EXPECT_TRUE(binder->_equal->Value());
    source->_otherTitle->Set("Mars");
    EXPECT_FALSE(binder->_equal->Value());
}

TEST_F(EqualityCheckBinderTest, ModelsCompareByIdentity) {
    auto model = std::make_shared<SourceModel>();
    source->_model->Set(model);
    // Two separately made models of the same type count as different; only sharing one pointer
    // makes them equal.
    source->_otherModel->Set(std::make_shared<SourceModel>());
    EqualityCheckBinder* binder = AddBinder("_model", "_otherModel");
    EXPECT_FALSE(binder->_equal->Value());
    source->_otherModel->Set(model);
    EXPECT_TRUE(binder->_equal->Value());
}

TEST_F(EqualityCheckBinderTest, ValuesOfDifferentKindsAreNotEqual) {
    source->_value->Set(1);
    source->_flag->Set(true);
    // An integer 1 and a boolean true differ here, although the states binders match a true flag
    // with the number 1.
    EqualityCheckBinder* binder = AddBinder("_value", "_flag");
    EXPECT_FALSE(binder->_equal->Value());
}

TEST_F(EqualityCheckBinderTest, AFloatObservableNeverTellsTheBinder) {
    source->_ratio->Set(3);
    source->_value->Set(3);
    EqualityCheckBinder* binder = AddBinder("_value", "_ratio");
    // Moving to 4 and back to 3 makes the integer side notify twice, ending where both sides hold
    // the number 3. The result is still false.
    source->_value->Set(4);
    source->_value->Set(3);
    // Only the integer side notifies, and a float never equals an integer.
    EXPECT_FALSE(binder->_equal->Value());
    EXPECT_EQ(source->_ratio->ListenerCount(), 0u);
}

TEST_F(EqualityCheckBinderTest, ANoneOnTheFirstSideEqualsOnlyANone) {
    EqualityCheckBinder* binder = AddBinder("_model", "_otherModel");
    // Neither model has been set, so both sides are none and count as equal.
    EXPECT_TRUE(binder->_equal->Value());
    source->_otherModel->Set(std::make_shared<SourceModel>());
    EXPECT_FALSE(binder->_equal->Value());
    EXPECT_TRUE(EqualityCheckBinder::ValuesEqual(Engine::Variant(), Engine::Variant()));
    // An empty Variant is not the same as one holding 0, and the check is made in both orders
    // because the none may stand on either side.
    EXPECT_FALSE(EqualityCheckBinder::ValuesEqual(Engine::Variant(), Engine::Variant(0)));
    EXPECT_FALSE(EqualityCheckBinder::ValuesEqual(Engine::Variant(0), Engine::Variant()));
}

TEST_F(EqualityCheckBinderTest, WithoutBothObserversNothingIsAttached) {
    EqualityCheckBinder* binder = AddBinder("_value", nullptr);
    EXPECT_EQ(source->_value->ListenerCount(), 0u);
    EXPECT_FALSE(binder->_equal->Value());
    // A name that the source does not publish acts like an unset observer. The first binder is
    // still in the scene, so the count of 0 covers both binders.
    AddBinder("_value", "_missing");
    EXPECT_EQ(source->_value->ListenerCount(), 0u);
}

TEST_F(EqualityCheckBinderTest, DestroyingTheBinderRemovesBothListeners) {
    EqualityCheckBinder* binder = AddBinder("_value", "_other");
    EXPECT_EQ(source->_value->ListenerCount(), 1u);
    EXPECT_EQ(source->_other->ListenerCount(), 1u);
    // Takes effect without a further frame, so the counts can be read on the next line. A listener
    // left behind would be called for a binder that no longer exists.
    Engine::DestroyImmediate(binder);
    EXPECT_EQ(source->_value->ListenerCount(), 0u);
    EXPECT_EQ(source->_other->ListenerCount(), 0u);
}

}  // namespace

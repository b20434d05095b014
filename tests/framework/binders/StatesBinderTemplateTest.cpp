/*
 * Loads states binders from JSON templates and checks that their cases, observers and view models
 * work together once instantiated. The templates name components by type, so the suite registers
 * the types before a test parses one. A change of a view model's value reaches the binder through
 * its observer, and the binder records the label of the case it applies, which the tests compare
 * in order. The stars types add a longer path, from an action through a service and its model back
 * to the view model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BinderTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/binders/AndOrLogicalStatesBinder.h"
#include "framework/binders/BindersTypes.h"
#include "framework/core/Locator.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/ViewModelService.h"

namespace {

using namespace BinderTests;
using Framework::Binders::AndOrLogicalStatesBinder;
using Comparer = StatesBinderBase::Comparer;

class StarsModel : public ObservableModel {
    ENGINE_TYPE(StarsModel, ObservableModel)
public:
    int32_t Stars = 0;
};

class StarsService : public ModelService<StarsModel> {
    ENGINE_TYPE(StarsService, ModelService<StarsModel>)
public:
    void Award() {
        // The model is changed before the notice goes out, because listeners read the count from
        // the model while they are being notified.
        ++_model->Stars;
        _model->RaiseChange();
    }
};

using StarsVMBase = ViewModelService<StarsModel, StarsService>;

class StarsVM : public StarsVMBase {
    ENGINE_TYPE(StarsVM, StarsVMBase)
protected:
    void OnModelChange() override {
        // The observable is published on demand, so there may be none to set and the pointer is
        // tested first.
        if (auto* stars = Set<int32_t>("_stars")) stars->Set(Model()->Stars);
    }
    void OnServiceInitialized() override {
        // The lambda captures nothing and reaches the service through a static call, so it holds
        // no pointer to this view model.
        if (auto* award = SetAction("_award")) award->Set([] { Service()->Award(); });
    }
};

class StatesBinderTemplateTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Type names in the JSON are looked up among registered types, so this has to run before
        // the first Parse. The two test components need their own registration.
        RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        Engine::RegisterComponent<LabelStatesBinder>();
        Engine::RegisterComponent<StarsVM>();
    }
    // The service is reached through static calls and is not part of the scene. Resetting it on
    // both sides of a test keeps stars awarded in one from showing up in another.
    void SetUp() override { Framework::Locator::Reset<StarsService>(); }
    void TearDown() override { Framework::Locator::Reset<StarsService>(); }

    Engine::Scene scene;
};

// A value view model drives a states binder whose cases come from content.
constexpr const char* LEVEL = R"({
  "format": 1,
  "root": {
    "name": "Level",
    "components": [
      { "type": "IntVM", "fields": { "_serializedValue": true, "_value": 2 } },
      { "type": "LabelStatesBinder", "fields": {
          "ExposedProperties": [ "Label" ],
          "_observers": [ { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } ],
          "_hasDefault": true,
          "_enableOption": "Observer",
          "_casesProperties": [
            { "Logic": "AND", "Evaluators": [ { "Comparer": "Equal", "States": [1] } ], "Label": "one" },
            { "Logic": "OR", "Evaluators": [ { "Comparer": "HigherOrEqual", "States": [2] } ], "Label": "many" },
            { "Evaluators": [], "Label": "none" } ] } },
      { "type": "AndOrLogicalStatesBinder", "fields": {
          "_observers": [ { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } ],
          "_casesProperties": [ { "Logic": 0, "Evaluators": [ { "Comparer": 1, "States": [0] } ] } ] } } ]
  }
})";

TEST_F(StatesBinderTemplateTest, ABinderWithItsOwnCaseRecordLoadsFromATemplate) {
    auto level = Engine::SceneTemplate::Parse(LEVEL, "level.json");
    Engine::Node* root = Engine::Instantiate(*level, nullptr, &scene);
    auto* binder = root->GetComponent<LabelStatesBinder>();
    ASSERT_NE(binder, nullptr);
    ASSERT_EQ(binder->_casesProperties.size(), 3u);
    const LabelProperties& many = binder->_casesProperties[1];
    EXPECT_EQ(many.Label, "many");
    EXPECT_EQ(many.Logic, StatesBinderBase::Logic::OR);
    ASSERT_EQ(many.Evaluators.size(), 1u);
    EXPECT_EQ(many.Evaluators[0].Comparer, Comparer::HigherOrEqual);
    EXPECT_EQ(many.Evaluators[0].States, std::vector<int32_t>{2});
    // The third case leaves out its Logic in the JSON, so this reads the value the record starts
    // with.
    EXPECT_EQ(binder->_casesProperties[2].Logic, StatesBinderBase::Logic::AND);  // the default logic
    EXPECT_TRUE(binder->_hasDefault);
    EXPECT_TRUE(binder->IsExposed("Label"));
    EXPECT_FALSE(binder->IsExposed("Color"));
    ASSERT_EQ(binder->_observers.size(), 1u);
    EXPECT_EQ(binder->_observers[0].Component(), root->GetComponent<Framework::Mvvm::IntVM>());

    scene.Frame();
    auto* count = root->GetComponent<Framework::Mvvm::IntVM>();
    count->SetModel(1);
    count->SetModel(0);
    // The serialized value 2 fails "Equal 1" and passes "HigherOrEqual 2", giving "many" at the
    // first frame. Then 1 gives "one", and 0 matches neither, so the last case is applied as the
    // default.
    EXPECT_EQ(binder->applied, (std::vector<std::string>{"many", "one", "none"}));

    auto* logic = root->GetComponent<AndOrLogicalStatesBinder>();
    ASSERT_NE(logic, nullptr);
    // This binder's enumerations are written as numbers in the JSON, not as names. The value is 0
    // at this point, and changing it to 5 turns the state on without another frame.
    EXPECT_FALSE(logic->_state->Value());
    count->SetModel(5);
    EXPECT_TRUE(logic->_state->Value());
}

TEST_F(StatesBinderTemplateTest, AnUnknownComparerNameIsAContentError) {
    // The name is rejected while parsing, before there is a node or a binder.
    EXPECT_THROW(Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"components": [
        { "type": "LabelStatesBinder", "fields": { "_casesProperties": [
            { "Evaluators": [ { "Comparer": "Bigger", "States": [1] } ] } ] } } ]}})",
                                              "bad.json"),
                 Engine::ContentError);
}

TEST_F(StatesBinderTemplateTest, ACloneKeepsTheCasesAndObservesItsOwnViewModel) {
    auto level = Engine::SceneTemplate::Parse(LEVEL, "level.json");
    Engine::Node* first = Engine::Instantiate(*level, nullptr, &scene);
    // The clone is taken from the live node before any frame has run. Its reference ".:IntVM" must
    // lead to the IntVM on the clone, so setting the first node's value to 1 later adds nothing to
    // the second binder's record.
    Engine::Node* second = Engine::Instantiate(*first, nullptr, &scene);
    scene.Frame();
    auto* secondBinder = second->GetComponent<LabelStatesBinder>();
    ASSERT_EQ(secondBinder->_casesProperties.size(), 3u);
    EXPECT_EQ(secondBinder->_observers[0].Component(), second->GetComponent<Framework::Mvvm::IntVM>());
    first->GetComponent<Framework::Mvvm::IntVM>()->SetModel(1);
    EXPECT_EQ(secondBinder->applied, std::vector<std::string>{"many"});
}

// A view model over a service's model drives a binder placed beside it in
// content: the binder's observer finds "_stars" although the view model only
// publishes it on demand.
TEST_F(StatesBinderTemplateTest, AServiceViewModelDrivesABinderFromContent) {
    auto board = Engine::SceneTemplate::Parse(R"({
      "format": 1,
      "root": { "name": "Board", "components": [
        { "type": "StarsVM" },
        { "type": "LabelStatesBinder", "fields": {
            "_observers": [ { "_component": { "ref": ".:StarsVM" }, "_observableName": "_stars" } ],
            "_hasDefault": true,
            "_casesProperties": [
              { "Evaluators": [ { "Comparer": "Equal", "States": [0] } ], "Label": "empty" },
              { "Evaluators": [ { "Comparer": "Lower", "States": [3] } ], "Label": "some" },
              { "Label": "full" } ] } } ] }
    })",
                                              "board.json");
    Engine::Node* root = Engine::Instantiate(*board, nullptr, &scene);
    scene.Frame();
    auto* binder = root->GetComponent<LabelStatesBinder>();
    ASSERT_EQ(binder->applied, std::vector<std::string>{"empty"});
    auto* viewModel = root->GetComponent<StarsVM>();
    // Each Invoke runs the whole path from action to binder without a frame. The counts 1 and 2
    // are both lower than 3 and record "some" twice, since a case is applied again even if it has
    // not changed; 3 fails that test and falls to the default, "full".
    for (int i = 0; i < 3; ++i) viewModel->Observables()->at("_award")->Invoke();
    EXPECT_EQ(binder->applied, (std::vector<std::string>{"empty", "some", "some", "full"}));
    EXPECT_EQ(Framework::Locator::Get<StarsService>()->Model()->Stars, 3);
}

}  // namespace

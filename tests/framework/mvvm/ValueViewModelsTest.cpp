/*
 * Exercises the ways a view model gets its model from outside: values authored in a scene
 * template, a ViewModelObserver that follows a named observable, and a ViewModelInjector that
 * copies an observable's values into a separate view model. Hangar acts as the source in the last
 * two. Sources are wired before a node is attached, and one scene frame then starts the
 * components, after which a Set on the source reaches the view model within the same call. The
 * change counters show how many times each path refreshed it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/ConditionModel.h"
#include "framework/mvvm/FloatVM.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/StringVM.h"
#include "framework/mvvm/ViewModelInjector.h"
#include "framework/mvvm/ViewModelObserver.h"

namespace {

using namespace Framework::Mvvm;

class ShipModel : public ObservableModel {
    ENGINE_TYPE(ShipModel, ObservableModel)
public:
    int Fuel = 0;
};

// Publishes the current ship, and something that is not a ship.
class Hangar : public ObservableBehaviour {
    ENGINE_TYPE(Hangar, ObservableBehaviour)
public:
    Hangar() {
        AddObservable("_current", _current);
        AddObservable("_condition", _condition);
        AddObservable("_fuel", _fuel, 0);
    }
    // These pointers start empty and are filled by passing them to AddObservable; nothing else
    // assigns them, so the tests can use them directly.
    std::shared_ptr<Observable<std::shared_ptr<ShipModel>>> _current;
    std::shared_ptr<Observable<std::shared_ptr<ConditionModel>>> _condition;
    std::shared_ptr<Observable<int>> _fuel;
};

class ShipVM : public ViewModelObserver<ShipModel> {
    ENGINE_TYPE(ShipVM, ViewModelObserver<ShipModel>)
public:
    int changes = 0;

protected:
    void OnModelChange() override { ++changes; }
};

// Has no source of its own, unlike ShipVM; its model arrives only when something else, here the
// injector, writes it.
class PlainShipVM : public ViewModel<ShipModel> {
    ENGINE_TYPE(PlainShipVM, ViewModel<ShipModel>)
public:
    int changes = 0;

protected:
    void OnModelChange() override { ++changes; }
};

class ValueViewModelsTest : public testing::Test {
protected:
    // Templates name component types as text, so the types must be registered before any template
    // is instantiated. ShipVM and Hangar are used by the dock template.
    static void SetUpTestSuite() {
        RegisterMvvmTypes();
        Engine::RegisterComponent<ShipVM>();
        Engine::RegisterComponent<Hangar>();
    }

    // Attaches a fully configured node and runs one frame, so that its components have started and
    // bound to their sources on return.
    Engine::Node* Add(std::unique_ptr<Engine::Node> node) {
        Engine::Node* added = scene.Attach(std::move(node));
        scene.Frame();
        return added;
    }

    Engine::Scene scene;
    // Must stay declared after scene, since members are initialized in declaration order and this
    // initializer uses the scene.
    Hangar* hangar = scene.CreateNode("Hangar")->AddComponent<Hangar>();
    std::shared_ptr<ShipModel> a = std::make_shared<ShipModel>();
    std::shared_ptr<ShipModel> b = std::make_shared<ShipModel>();
};

TEST_F(ValueViewModelsTest, AuthoredValuesAreTheModelFromCreation) {
    auto level = Engine::SceneTemplate::Parse(R"({
      "format": 1,
      "root": { "name": "Values", "components": [
        { "type": "IntVM", "fields": { "_serializedValue": true, "_value": 5 } },
        { "type": "StringVM", "fields": { "_serializedValue": true, "_value": "Mars" } },
        { "type": "FloatVM" } ],
        "children": [ { "name": "Unset", "components": [
          { "type": "IntVM", "fields": { "_serializedValue": false, "_value": 9 } } ] } ] }
    })",
                                              "values.json");
    Engine::Node* root = Engine::Instantiate(*level, nullptr, &scene);
    // No frame has run since instantiation, so the authored value has to be in place before the
    // start step.
    EXPECT_EQ(root->GetComponent<IntVM>()->Model(), 5);
    EXPECT_EQ(root->GetComponent<StringVM>()->Model(), "Mars");
    // With _serializedValue false the authored 9 is ignored and the model keeps the int default 0.
    EXPECT_EQ(root->FindChild("Unset")->GetComponent<IntVM>()->Model(), 0);
    auto* ratio = root->GetComponent<FloatVM>();
    ratio->SetModelObject(Engine::Variant(2.5f));
    EXPECT_FLOAT_EQ(ratio->Model(), 2.5f);
    // The typed model and the published observable must agree after an untyped write.
    EXPECT_FLOAT_EQ(ratio->_model->Value(), 2.5f);
    EXPECT_THROW(root->GetComponent<IntVM>()->SetModelObject(Engine::Variant("five")), Engine::TypeError);
}

TEST_F(ValueViewModelsTest, AnObservingViewModelBindsEachAnnouncedModel) {
    hangar->_current->Set(a);
    auto node = std::make_unique<Engine::Node>("Ship");
    auto* ship = node->AddComponent<ShipVM>();
    ship->_modelObject = Observer(hangar, "_current");
    Add(std::move(node));
    EXPECT_EQ(ship->Model(), a);
    // Finding the source's current model and starting count as one change together, not two.
    EXPECT_EQ(ship->changes, 1);

    hangar->_current->Set(b);
    EXPECT_EQ(ship->Model(), b);
    EXPECT_EQ(ship->changes, 2);
    // The same model announced again refreshes the view model.
    hangar->_current->Invoke();
    EXPECT_EQ(ship->changes, 3);
    // Relayed twice: by the source observable (the same model again) and by the
    // view model's own "_model".
    b->RaiseChange();
    EXPECT_EQ(ship->changes, 5);
}

TEST_F(ValueViewModelsTest, AnObservingViewModelRefusesAValueOfAnotherType) {
    auto node = std::make_unique<Engine::Node>("Ship");
    auto* ship = node->AddComponent<ShipVM>();
    ship->_modelObject = Observer(hangar, "_condition");
    Add(std::move(node));  // the current value is none, which any model type accepts
    // The source calls its listeners inside Set, so the type error raised by the view model comes
    // out of the writer's own call.
    EXPECT_THROW(hangar->_condition->Set(std::make_shared<ConditionModel>()), Engine::TypeError);
    EXPECT_EQ(ship->Model(), nullptr);
}

TEST_F(ValueViewModelsTest, AnObservingViewModelReleasesItsSourceWhenDestroyed) {
    auto node = std::make_unique<Engine::Node>("Ship");
    auto* ship = node->AddComponent<ShipVM>();
    ship->_modelObject = Observer(hangar, "_current");
    Add(std::move(node));
    // The baseline of one listener shows that the zero below comes from the destruction and not
    // from a binding that never happened.
    EXPECT_EQ(hangar->_current->ListenerCount(), 1u);
    Engine::DestroyImmediate(ship);
    EXPECT_EQ(hangar->_current->ListenerCount(), 0u);
}

TEST_F(ValueViewModelsTest, AnObservingViewModelFromATemplateFindsItsSource) {
    auto level = Engine::SceneTemplate::Parse(R"({
      "format": 1,
      "root": { "name": "Dock", "components": [
        { "type": "Hangar" },
        { "type": "ShipVM", "fields": {
            "_modelObject": { "_component": { "ref": ".:Hangar" }, "_observableName": "_current" } } } ] }
    })",
                                              "dock.json");
    Engine::Node* root = Engine::Instantiate(*level, nullptr, &scene);
    scene.Frame();
    // The observable belongs to the Hangar on the instantiated node, which the ".:Hangar"
    // reference points to. The fixture's own hangar is a different object, and setting a model
    // there would not reach this view model.
    root->GetComponent<Hangar>()->_current->Set(a);
    EXPECT_EQ(root->GetComponent<ShipVM>()->Model(), a);
}

TEST_F(ValueViewModelsTest, TheInjectorWritesEveryValueIntoTheViewModel) {
    hangar->_current->Set(a);
    auto node = std::make_unique<Engine::Node>("Injected");
    auto* ship = node->AddComponent<PlainShipVM>();
    auto* injector = node->AddComponent<ViewModelInjector>();
    injector->_modelToInject = Observer(hangar, "_current");
    // The injector is given its target by pointer; being on the same node does not connect them,
    // as the next test shows with a lone injector.
    injector->_viewModel = ship;
    Add(std::move(node));
    EXPECT_EQ(ship->Model(), a);
    hangar->_current->Set(b);
    EXPECT_EQ(ship->Model(), b);
    // One change for a, which was current before the start, and one for b, written afterwards.
    EXPECT_EQ(ship->changes, 2);
    Engine::DestroyImmediate(injector);
    EXPECT_EQ(hangar->_current->ListenerCount(), 0u);
    // With the injector gone this write has no route to the view model, which keeps b as its last
    // injected model.
    hangar->_current->Set(a);
    EXPECT_EQ(ship->Model(), b);
}

TEST_F(ValueViewModelsTest, TheInjectorWithoutAViewModelOrSourceDoesNothing) {
    auto node = std::make_unique<Engine::Node>("Loose");
    auto* injector = node->AddComponent<ViewModelInjector>();
    injector->_modelToInject = Observer(hangar, "_current");
    // The injector has a source but no target, so values arriving both at the start and later must
    // be dropped without an error.
    Add(std::move(node));
    EXPECT_NO_THROW(hangar->_current->Set(a));

    auto other = std::make_unique<Engine::Node>("Unbound");
    auto* ship = other->AddComponent<PlainShipVM>();
    // The opposite half: a target but no source, so nothing is ever written and the model stays
    // null.
    other->AddComponent<ViewModelInjector>()->_viewModel = ship;
    Add(std::move(other));
    EXPECT_EQ(ship->Model(), nullptr);
}

}  // namespace

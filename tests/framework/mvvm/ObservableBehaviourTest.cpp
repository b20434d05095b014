/*
 * Checks how a component publishes observables under names, how an Observer reaches them through a
 * component and a name, and how a scene template sets up that link from JSON. The early tests
 * build components directly and look into the name table that AddObservable fills. The fixture
 * tests go the whole way: types are registered once for the suite, the template is parsed,
 * instantiated into a scene, and a write to one component is then read back from another.
 * Registration has to come first because the template names its components by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SharedObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/mvvm/MultiTarget.h"
#include "framework/mvvm/MultiplyAddObservable.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace {

using namespace Framework::Mvvm;

// Leaves its fields null, so a test decides when and under which name each one is published.
class Panel : public ObservableBehaviour {
    ENGINE_TYPE(Panel, ObservableBehaviour)
public:
    std::shared_ptr<Observable<int>> _first;
    std::shared_ptr<Observable<int>> _second;
};

// A component that publishes without deriving from ObservableBehaviour.
class Standalone : public Engine::Component, public IHasObservables {
    ENGINE_TYPE(Standalone, Engine::Component, IHasObservables)
public:
    const std::shared_ptr<ObservableTable>& Observables() const override { return _table; }
    // Takes the pointer by value and moves it in, so the component shares ownership of the table.
    void SetObservables(std::shared_ptr<ObservableTable> table) override { _table = std::move(table); }
    // Starts null: the first publication has to bring a table with it.
    std::shared_ptr<ObservableTable> _table;
};

TEST(ObservableBehaviourTest, EachFormCreatesAnEmptyFieldsObservableWithItsDefault) {
    Panel panel;
    std::shared_ptr<Observable<int>> number;
    std::shared_ptr<ObservableList<int>> list;
    std::shared_ptr<ObservableAction<int>> typed;
    std::shared_ptr<ObservableAction<>> plain;
    std::shared_ptr<ObservableTrigger> trigger;
    auto items = std::make_shared<List<int>>(List<int>{1});

    // The comparison takes `number` by reference, so it is read after the call has filled it,
    // whatever the order in which the arguments are evaluated.
    EXPECT_EQ(panel.AddObservable("_number", number, 4), number);
    panel.AddObservable("_list", list, items);
    panel.AddObservable("_typed", typed);
    panel.AddObservable("_plain", plain);
    panel.AddObservable("_trigger", trigger);

    EXPECT_EQ(number->Value(), 4);
    // Compares pointers: the observable holds the very list that was passed as the default, not a
    // copy.
    EXPECT_EQ(list->Value(), items);
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(trigger, nullptr);
    const ObservableTable& table = *panel.Observables();
    EXPECT_EQ(table.size(), 5u);
    // Raw addresses are compared, because the entry has to be the object in the field and not
    // merely one with an equal value.
    EXPECT_EQ(table.at("_number").get(), number.get());
    EXPECT_EQ(table.at("_list").get(), list.get());
    EXPECT_EQ(table.at("_trigger").get(), trigger.get());
}

TEST(ObservableBehaviourTest, AnObservableTheFieldAlreadyHoldsIsPublishedUnchanged) {
    Panel panel;
    auto existing = std::make_shared<Observable<int>>(9);
    std::shared_ptr<Observable<int>> field = existing;
    // The default of 1 is ignored because the field is not null; the observable keeps its 9.
    panel.AddObservable("_number", field, 1);
    EXPECT_EQ(field, existing);
    EXPECT_EQ(field->Value(), 9);
}

TEST(ObservableBehaviourTest, PublishingTwiceUnderOneNameKeepsOnlyTheSecond) {
    Panel panel;
    panel.AddObservable("_value", panel._first, 1);
    panel.AddObservable("_value", panel._second, 2);
    EXPECT_EQ(panel.Observables()->size(), 1u);
    // Created after both publications, so the name leads to `_second` and reads 2. `_first` still
    // holds its own observable but can no longer be found by name.
    Observer observer(&panel, "_value");
    EXPECT_EQ(observer.GetValue<int>(), 2);
}

TEST(ObservableBehaviourTest, TheExtensionFormsCreateAMissingNameTable) {
    Standalone standalone;
    EXPECT_EQ(standalone.Observables(), nullptr);
    std::shared_ptr<ObservableTrigger> trigger;
    // The trigger pointer is null as well, so this one call has to create both the table and the
    // observable.
    IHasObservablesExtension::AddObservable(standalone, "_done", trigger);
    ASSERT_NE(standalone.Observables(), nullptr);
    Observer observer(&standalone, "_done");
    EXPECT_TRUE(observer.IsSet());
    EXPECT_TRUE(observer.Observable()->IsTrigger());
}

// --- content wiring

class Counter : public ObservableBehaviour {
    ENGINE_TYPE(Counter, ObservableBehaviour)
public:
    // Publishing in the constructor puts the name in the table as soon as the component exists,
    // before an observer can look for it.
    Counter() { AddObservable("_count", _count, 0); }
    std::shared_ptr<Observable<int>> _count;
};

class Gallery : public Engine::Component {
    ENGINE_TYPE(Gallery, Engine::Component)
public:
    // The strings are the keys a template uses under "fields"; they have to match the JSON below.
    static void DescribeFields(Engine::Fields<Gallery>& fields) {
        fields.Add<&Gallery::_nodes>("_nodes");
        fields.Add<&Gallery::_components>("_components");
    }
    MultiTargetGameObject _nodes;
    MultiTargetComponent _components;
};

class ContentWiringTest : public testing::Test {
protected:
    // Runs once before the suite's first test, so the type names are known by the time a template
    // is parsed.
    static void SetUpTestSuite() {
        RegisterMvvmTypes();
        Engine::RegisterSerializable<Counter>();
        Engine::RegisterSerializable<Gallery>();
    }
    Engine::Scene scene;
};

TEST_F(ContentWiringTest, ATemplateWiresObserversByComponentAndName) {
    // A ref of "Star" names the child node, "." the node that holds the component, and ".:Counter"
    // the Counter on that same node. The checks below confirm all three.
    auto level = Engine::SceneTemplate::Parse(R"({
      "format": 1,
      "root": {
        "name": "Level",
        "components": [
          { "type": "Counter" },
          { "type": "MultiplyAddObservable", "fields": {
              "_number": { "_component": { "ref": ".:Counter" }, "_observableName": "_count" },
              "_multiply": 0.5, "_add": 1 } },
          { "type": "Gallery", "fields": {
              "_nodes": { "targets": [ { "ref": "Star" }, { "ref": "." } ] },
              "_components": { "targets": [ { "ref": ".:Counter" } ] } } } ],
        "children": [ { "name": "Star" } ]
      }
    })",
                                              "level.json");
    Engine::Node* root = Engine::Instantiate(*level, nullptr, &scene);
    auto* counter = root->GetComponent<Counter>();
    auto* multiply = root->GetComponent<MultiplyAddObservable>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(multiply, nullptr);
    EXPECT_EQ(multiply->_number.Component(), counter);
    // With `_multiply` 0.5 and `_add` 1 this gives 3 * 0.5 + 1 = 2.5, and the integer result drops
    // the fraction to 2.
    counter->_count->Set(3);
    EXPECT_FLOAT_EQ(multiply->_numberFloat->Value(), 2.5f);
    EXPECT_EQ(multiply->_numberInt->Value(), 2);

    auto* gallery = root->GetComponent<Gallery>();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(gallery->_nodes.targets.size(), 2u);
    EXPECT_EQ(gallery->_nodes.targets[0].Get(), root->FindChild("Star"));
    EXPECT_EQ(gallery->_nodes.targets[1].Get(), root);
    ASSERT_EQ(gallery->_components.targets.size(), 1u);
    EXPECT_EQ(gallery->_components.targets[0].Get(), counter);
}

TEST_F(ContentWiringTest, AnUnknownObserverFieldIsAContentError) {
    // An observer's fields are "_component" and "_observableName", so "_name" is rejected. The
    // error comes from parsing alone; nothing is instantiated.
    EXPECT_THROW(Engine::SceneTemplate::Parse(R"({"format": 1, "root": {"components": [
          { "type": "MultiplyAddObservable", "fields": { "_number": { "_name": "_count" } } } ]}})",
                                              "bad.json"),
                 Engine::ContentError);
}

}  // namespace

/*
 * Pins down the binding rules of ViewModel: which hook runs, how often, and what is published. A
 * model set before the start is held back and handled once when the scene frame starts the
 * component; after that SetModel, SetModelObject and the bound model's own RaiseChange lead to
 * OnModelChange or OnModelNull straight away. Counters in the small view models record these
 * calls. The tests also cover release of the change subscription, template ids, list indices and
 * models of plain value type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "framework/mvvm/ConditionModel.h"
#include "framework/mvvm/IListItem.h"
#include "framework/mvvm/ITemplatized.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ViewModel.h"

namespace {

using namespace Framework::Mvvm;

class CounterModel : public ObservableModel {
    ENGINE_TYPE(CounterModel, ObservableModel)
public:
    int Count = 0;
};

// The id 7 differs from the default 0, so a test can tell that it was taken from the model.
class TemplatizedModel : public CounterModel, public ITemplatized {
    ENGINE_TYPE(TemplatizedModel, CounterModel, ITemplatized)
public:
    int32_t GetTemplateId() const override { return 7; }
};

// Records how often each hook ran and what the model held then.
class CounterVM : public ViewModel<CounterModel> {
    ENGINE_TYPE(CounterVM, ViewModel<CounterModel>)
public:
    CounterVM() { AddObservable("_count", _count, 0); }
    int changes = 0;
    int nulls = 0;
    std::shared_ptr<Observable<int>> _count;

protected:
    // Dereferences the model without a check: a missing model goes to OnModelNull instead.
    void OnModelChange() override {
        ++changes;
        _count->Set(Model()->Count);
    }
    void OnModelNull() override { ++nulls; }
};

class ItemVM : public ViewModel<CounterModel>, public IListItem {
    ENGINE_TYPE(ItemVM, ViewModel<CounterModel>, IListItem)
public:
    // Both bases offer the list index methods. These overrides satisfy IListItem by forwarding to
    // ViewModelBase, so there is one stored index whichever way it is reached.
    int32_t ListIndex() const override { return ViewModelBase::ListIndex(); }
    void SetListIndex(int32_t index) override { ViewModelBase::SetListIndex(index); }

protected:
    void OnModelChange() override {}
};

class ViewModelTest : public testing::Test {
protected:
    // A started view model on its own node.
    template <class VM>
    VM* AddStarted(std::shared_ptr<CounterModel> model = nullptr) {
        auto node = std::make_unique<Engine::Node>("VM");
        auto* viewModel = node->AddComponent<VM>();
        // Bound before the node is attached, so the start step already finds the model.
        if (model) viewModel->SetModel(model);
        scene.Attach(std::move(node));
        scene.Frame();
        return viewModel;
    }

    Engine::Scene scene;
    std::shared_ptr<CounterModel> a = std::make_shared<CounterModel>();
    std::shared_ptr<CounterModel> b = std::make_shared<CounterModel>();
};

TEST_F(ViewModelTest, PublishesTheModelUnderItsName) {
    CounterVM viewModel;
    ASSERT_TRUE(viewModel.Observables()->contains("_model"));
    // The table and the member share one observable, so a binding made by name sees the writes
    // made through SetModel.
    EXPECT_EQ(viewModel.Observables()->at("_model").get(), viewModel._model.get());
    EXPECT_EQ(viewModel.Model(), nullptr);
}

TEST_F(ViewModelTest, WithoutAModelItCallsOnModelNullOnceWhenItStarts) {
    CounterVM* viewModel = AddStarted<CounterVM>();
    EXPECT_EQ(viewModel->nulls, 1);
    EXPECT_EQ(viewModel->changes, 0);
    viewModel->SetModel(a);
    EXPECT_EQ(viewModel->changes, 1);
    // Binding a model must not run the null hook again; only the later change back to null does.
    EXPECT_EQ(viewModel->nulls, 1);
    viewModel->SetModel(nullptr);
    EXPECT_EQ(viewModel->nulls, 2);
}

TEST_F(ViewModelTest, AModelBoundBeforeStartIsHandledOnceWhenItStarts) {
    a->Count = 4;
    CounterVM* viewModel = AddStarted<CounterVM>(a);
    // One call, not one for binding and another for starting.
    EXPECT_EQ(viewModel->changes, 1);
    EXPECT_EQ(viewModel->nulls, 0);
    EXPECT_EQ(viewModel->_count->Value(), 4);
}

TEST_F(ViewModelTest, FollowsOnlyTheBoundModelsChanges) {
    CounterVM* viewModel = AddStarted<CounterVM>();
    viewModel->SetModel(a);
    // Binding the model that is already bound is no change and calls no hook.
    viewModel->SetModel(a);
    EXPECT_EQ(viewModel->changes, 1);
    a->Count = 2;
    a->RaiseChange();
    EXPECT_EQ(viewModel->changes, 2);
    EXPECT_EQ(viewModel->_count->Value(), 2);
    // Moves the subscription from a to b. The 9 written to a below would appear in _count if the
    // old subscription were still in place.
    viewModel->SetModel(b);
    EXPECT_EQ(viewModel->changes, 3);
    EXPECT_EQ(viewModel->_count->Value(), 0);
    a->Count = 9;
    a->RaiseChange();
    EXPECT_EQ(viewModel->changes, 3);
    b->RaiseChange();
    EXPECT_EQ(viewModel->changes, 4);
}

TEST_F(ViewModelTest, ADestroyedViewModelNoLongerHearsItsModel) {
    CounterVM* viewModel = AddStarted<CounterVM>(a);
    // A single subscription exists while bound; it has to be gone after the destruction.
    EXPECT_EQ(a->OnChange.Count(), 1u);
    Engine::DestroyImmediate(viewModel);
    scene.Frame();  // releases the memory
    EXPECT_EQ(a->OnChange.Count(), 0u);
    a->RaiseChange();  // would reach freed memory otherwise
}

TEST_F(ViewModelTest, ModelObjectReadsAndWritesTheModelUntyped) {
    CounterVM* viewModel = AddStarted<CounterVM>();
    viewModel->SetModelObject(Engine::Variant(a));
    EXPECT_EQ(viewModel->Model(), a);
    EXPECT_EQ(viewModel->ModelObject(), Engine::Variant(a));
    EXPECT_EQ(viewModel->changes, 1);
    // An empty Variant is accepted as no model and clears the binding.
    viewModel->SetModelObject(Engine::Variant());
    EXPECT_EQ(viewModel->Model(), nullptr);
}

TEST_F(ViewModelTest, WritingAnObjectOfAnotherTypeIsAnError) {
    CounterVM* viewModel = AddStarted<CounterVM>(a);
    EXPECT_THROW(viewModel->SetModelObject(Engine::Variant(std::make_shared<ConditionModel>())),
                 Engine::TypeError);
    // Neither an object of an unrelated model type nor a plain number converts. The check comes
    // before the write, so a remains bound.
    EXPECT_THROW(viewModel->SetModelObject(Engine::Variant(3)), Engine::TypeError);
    EXPECT_EQ(viewModel->Model(), a);
}

TEST_F(ViewModelTest, ATemplatizedModelSetsTheTemplateId) {
    CounterVM* viewModel = AddStarted<CounterVM>(a);
    EXPECT_EQ(viewModel->TemplateId, 0);
    viewModel->SetModel(std::make_shared<TemplatizedModel>());
    EXPECT_EQ(viewModel->TemplateId, 7);
}

TEST_F(ViewModelTest, OnlyAListItemPublishesItsListIndex) {
    ItemVM item;
    CounterVM plain;
    ASSERT_TRUE(item.Observables()->contains("_listIndex"));
    EXPECT_FALSE(plain.Observables()->contains("_listIndex"));
    EXPECT_TRUE(item.IsListItem());
    EXPECT_FALSE(plain.IsListItem());

    item.SetListIndex(3);
    EXPECT_EQ(item.ListIndex(), 3);
    EXPECT_EQ(item._listIndex->Value(), 3);
    plain.SetListIndex(5);
    EXPECT_EQ(plain.ListIndex(), 5);
    // A view model that is not a list item still stores its index, but has no observable for it.
    EXPECT_EQ(plain._listIndex, nullptr);
}

TEST_F(ViewModelTest, AListItemGivenItsIndexBeforeAnyLookupPublishesThatIndex) {
    auto item = std::make_unique<ItemVM>();
    // The index arrives before the observables are first asked for, so publishing has to start
    // from the stored 4 and not from a default.
    item->SetListIndex(4);
    ASSERT_TRUE(item->Observables()->contains("_listIndex"));
    EXPECT_EQ(item->_listIndex->Value(), 4);
}

TEST_F(ViewModelTest, ValueViewModelsAlwaysHoldAModel) {
    // An int32_t has no null state, so even the default 0 counts as a model and OnModelNull has no
    // occasion to run.
    class CountVM : public ViewModel<int32_t> {
        ENGINE_TYPE(CountVM, ViewModel<int32_t>)
    public:
        int changes = 0;
        int nulls = 0;

    protected:
        void OnModelChange() override { ++changes; }
        void OnModelNull() override { ++nulls; }
    };
    auto node = std::make_unique<Engine::Node>("Count");
    auto* count = node->AddComponent<CountVM>();
    scene.Attach(std::move(node));
    scene.Frame();
    EXPECT_EQ(count->changes, 1);
    // Equal to the value already held, so it is not counted. The start and the write of 2 make two
    // changes.
    count->SetModel(0);
    count->SetModel(2);
    EXPECT_EQ(count->changes, 2);
    EXPECT_EQ(count->nulls, 0);
}

}  // namespace

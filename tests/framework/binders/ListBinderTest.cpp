/*
 * Checks a binder that shows a list or a count as copies of an entry template under its own node.
 * The fixture provides an inactive template and a source, and AddBinder runs the frame in which
 * the binder first builds its entries. Tests then publish new lists and compare three things: the
 * models of the active children, the binder's pool in _allObjects and the number of children. The
 * pool only grows in these tests; surplus entries are switched off and used again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListBinderTestSupport.h"
#include "engine/platform/LogRecorder.h"
#include "framework/binders/ListBinder.h"

namespace {

using namespace ListBinderTests;
using Framework::Binders::ListBinder;

class ListBinderTest : public testing::Test {
protected:
    // The template sits on its own node outside the list and is inactive, so it never appears
    // among the values read from the binder's children.
    void SetUp() override {
        Engine::Node* templateNode = scene.CreateNode("Row");
        entryTemplate = templateNode->AddComponent<IntVM>();
        templateNode->SetActive(false);
    }
    // Set the source before calling this if the first build should see the data, as the frame at
    // the end performs it.
    ListBinder* AddBinder(const char* observable, bool withTemplate = true) {
        binderNode = scene.CreateNode("List");
        auto* binder = binderNode->AddComponent<ListBinder>();
        binder->_listObserver = Observer(source, observable);
        if (withTemplate) binder->_template = entryTemplate;
        scene.Frame();
        return binder;
    }

    Engine::Scene scene;
    ListSource* source = scene.CreateNode("Source")->AddComponent<ListSource>();
    IntVM* entryTemplate = nullptr;
    Engine::Node* binderNode = nullptr;
};

struct SourceCase {
    const char* name;
    const char* observable;
    std::vector<int32_t> items;  // for "_items"; "_count" counts them
    std::vector<int32_t> shown;
};

class ListBinderSourceTest : public ListBinderTest, public testing::WithParamInterface<SourceCase> {};

// One body serves both kinds of source: it fills the list and the count alike, and the case's
// observable decides which the binder reads.
TEST_P(ListBinderSourceTest, EachElementBecomesTheModelOfOneInstanceAtItsIndex) {
    const SourceCase& c = GetParam();
    source->SetItems(c.items);
    source->_count->Set(static_cast<int32_t>(c.items.size()));
    ListBinder* binder = AddBinder(c.observable);
    // For a count the model is the index itself, so {7, 4, 9} gives a count of 3 and shows 0, 1,
    // 2.
    EXPECT_EQ(ShownValues(*binderNode), c.shown);
    ASSERT_EQ(binder->_allObjects.size(), c.shown.size());
    for (size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(binder->_allObjects[i]->ListIndex(), static_cast<int32_t>(i));
        EXPECT_EQ(binder->_allObjects[i]->GetNode()->Name(), "Row (" + std::to_string(i) + ")");
        EXPECT_EQ(binder->_allObjects[i]->GetNode()->Parent(), binderNode);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ListBinderSourceTest,
                         testing::Values(SourceCase{"List", "_items", {7, 4, 9}, {7, 4, 9}},
                                         SourceCase{"Count", "_count", {7, 4, 9}, {0, 1, 2}},
                                         SourceCase{"EmptyList", "_items", {}, {}},
                                         SourceCase{"ZeroCount", "_count", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBinderTest, AShorterListSwitchesTheRestOffAndALongerOneReusesThem) {
    source->SetItems({1, 2, 3, 4, 5});
    ListBinder* binder = AddBinder("_items");
    // A copy of the references, kept to prove later that the same instances come back rather than
    // equal new ones.
    std::vector<Engine::Ref<ViewModelBase>> first = binder->_allObjects;
    source->SetItems({8, 9});
    EXPECT_EQ(binder->_allObjects.size(), 5u);
    EXPECT_EQ(ShownValues(*binderNode), (std::vector<int32_t>{8, 9}));
    // Going from five elements to two leaves three children inactive but present; going to six
    // then needs just one new instance.
    EXPECT_EQ(binderNode->ChildCount(), 5u);
    source->SetItems({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ShownValues(*binderNode), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(binder->_allObjects.size(), 6u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(binder->_allObjects[i].Get(), first[i].Get());
}

TEST_F(ListBinderTest, NoListSwitchesEveryInstanceOff) {
    source->SetItems({1, 2});
    ListBinder* binder = AddBinder("_items");
    // This publishes a null list pointer, which is different from an empty list, yet the outcome
    // is the same: nothing shown and both instances kept.
    source->_items->Set(std::shared_ptr<List<int32_t>>());
    EXPECT_EQ(binder->_allObjects.size(), 2u);
    EXPECT_TRUE(ShownValues(*binderNode).empty());
}

TEST_F(ListBinderTest, AnEditInPlaceShowsAfterTheOwnerInvokes) {
    source->SetItems({1, 2});
    AddBinder("_items");
    // The push goes straight into the shared list, past the observable, so nobody is told. Until
    // Invoke the binder keeps showing two entries.
    source->_items->Value()->Items.push_back(3);
    EXPECT_EQ(ShownValues(*binderNode), (std::vector<int32_t>{1, 2}));
    source->_items->Invoke();
    EXPECT_EQ(ShownValues(*binderNode), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ListBinderTest, AMissingTemplateIsLoggedAndNothingIsMade) {
    // The recorder must exist before AddBinder, because the message is logged during its frame.
    PlatformTests::LogRecorder log;
    source->SetItems({1, 2});
    ListBinder* binder = AddBinder("_items", false);
    EXPECT_TRUE(binder->_allObjects.empty());
    // Comparing the whole vector also proves that the error is logged once, not once per element.
    EXPECT_EQ(log.Texts(Engine::LogKind::Error),
              (std::vector<std::string>{"List (ListBinder) - Template is set to NULL!"}));
}

TEST_F(ListBinderTest, ADestroyedBinderHearsNoMoreOfTheList) {
    source->SetItems({1});
    ListBinder* binder = AddBinder("_items");
    // Only the component goes; the node and the entry it made remain. If the listener survived,
    // the next list would raise the child count from 1 to 3.
    scene.DestroyImmediate(binder);
    source->SetItems({1, 2, 3});
    EXPECT_EQ(binderNode->ChildCount(), 1u);
}

}  // namespace

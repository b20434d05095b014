/*
 * Checks a binder that places each list element into a ready-made slot node instead of simply
 * appending entries. The set-up wires the binder and makes three slots but runs no frame, so a
 * test can still choose options and the list before the binder starts. After one or two frames
 * SlotContents reads what each slot shows. The tests cover too few and too many elements, waiting,
 * shuffling, slot activation, clearing and an inactive binder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBinderTestSupport.h"
#include "framework/binders/PlaceholdersListBinder.h"
#include "framework/core/RandomUtil.h"
#include "framework/utils/ListExtensions.h"

namespace {

using namespace ListBinderTests;
using Framework::Binders::PlaceholdersListBinder;

// Marks a slot without an entry, so -1 must not be used as a list element in these tests.
constexpr int EMPTY = -1;

class PlaceholdersListBinderTest : public testing::Test {
protected:
    // The slots are children of the binder's own node, which the binder uses when no parents are
    // given.
    void SetUp() override {
        Engine::Node* templateNode = scene.CreateNode("Item");
        entryTemplate = templateNode->AddComponent<IntVM>();
        templateNode->SetActive(false);
        binderNode = scene.CreateNode("Slots");
        binder = binderNode->AddComponent<PlaceholdersListBinder>();
        binder->_template = entryTemplate;
        binder->_listObserver = Observer(source, "_items");
        for (int i = 0; i < 3; ++i) slots.push_back(binderNode->CreateChild("Slot" + std::to_string(i)));
    }
    // Fills _parents and points slots at the same nodes, so SlotContents looks where the entries
    // should go. Call it before the first frame. The binder's own children remain but are no
    // longer read.
    void UseOwnParents() {
        Engine::Node* holder = scene.CreateNode("Holder");
        slots.clear();
        for (int i = 0; i < 3; ++i) {
            slots.push_back(holder->CreateChild("Parent" + std::to_string(i)));
            binder->_parents.emplace_back(slots.back());
        }
    }
    // The element each slot shows (EMPTY when it holds none).
    std::vector<int32_t> SlotContents() const {
        // If a slot holds several active entries the last child counts, so leftovers beneath it go
        // unnoticed; tests that care also check ChildCount.
        std::vector<int32_t> contents;
        for (Engine::Node* slot : slots) {
            std::vector<int32_t> shown = ShownValues(*slot);
            contents.push_back(shown.empty() ? EMPTY : shown.back());
        }
        return contents;
    }

    Engine::Scene scene;
    ListSource* source = scene.CreateNode("Source")->AddComponent<ListSource>();
    IntVM* entryTemplate = nullptr;
    Engine::Node* binderNode = nullptr;
    PlaceholdersListBinder* binder = nullptr;
    std::vector<Engine::Node*> slots;
};

struct SlotCase {
    const char* name;
    bool ownParents;
    bool yield;
    std::vector<int32_t> items;
    std::vector<int32_t> contents;
};

class PlaceholdersSlotTest : public PlaceholdersListBinderTest,
                             public testing::WithParamInterface<SlotCase> {};

TEST_P(PlaceholdersSlotTest, ElementIGoesToSlotIWhileThereAreSlots) {
    const SlotCase& c = GetParam();
    if (c.ownParents) UseOwnParents();
    binder->_yieldForEmptyContainer = c.yield;
    source->SetItems(c.items);
    // The second frame gives a waiting element another chance to be placed; with all three slots
    // full, the 8 must still be absent.
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(SlotContents(), c.contents);
}

// With items 5, 6, 7, 8 and three slots, the first three are placed whether the binder stops or
// waits. Only a slot that empties later shows the difference.
INSTANTIATE_TEST_SUITE_P(Slots, PlaceholdersSlotTest,
                         testing::Values(SlotCase{"Children", false, false, {5, 6, 7}, {5, 6, 7}},
                                         SlotCase{"FewerElements", false, false, {5}, {5, EMPTY, EMPTY}},
                                         SlotCase{"MoreElementsStop", false, false, {5, 6, 7, 8}, {5, 6, 7}},
                                         SlotCase{"MoreElementsWait", false, true, {5, 6, 7, 8}, {5, 6, 7}},
                                         SlotCase{"Parents", true, false, {5, 6, 7, 8}, {5, 6, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceholdersListBinderTest, AWaitingElementTakesTheFirstSlotThatEmpties) {
    binder->_yieldForEmptyContainer = true;
    source->SetItems({5, 6, 7, 8});
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(SlotContents(), (std::vector<int32_t>{5, 6, 7}));
    // Empties the middle slot while 8 is waiting. The frames that follow let the removal take
    // effect and the waiting element move in.
    scene.Destroy(slots[1]->Child(0));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(SlotContents(), (std::vector<int32_t>{5, 8, 7}));
    // The number in the name is the element's index in the list, 3, not the index 1 of the slot it
    // landed in.
    EXPECT_EQ(slots[1]->Child(0)->Name(), "Item (3)");
}

TEST_F(PlaceholdersListBinderTest, ShuffledSlotsFollowTheSharedGenerator) {
    binder->_randomizeParents = true;
    // The test shuffles first to learn the order, then rewinds the shared generator to the same
    // seed and position so that the binder draws the same numbers. Any other draw between the
    // rewind and the placement would break the match.
    Framework::RandomUtil::Random().SetSeedAndPosition(7, 1);
    std::vector<size_t> order{0, 1, 2};
    Framework::Utils::ListExtensions::Shuffle(order);
    Framework::RandomUtil::Random().SetSeedAndPosition(7, 1);
    source->SetItems({5, 6, 7});
    scene.Frame();
    std::vector<int32_t> expected(3);
    // order[i] is the slot for element i. An order of {2, 0, 1}, for example, puts 5 in slot 2, 6
    // in slot 0 and 7 in slot 1, giving {6, 7, 5}.
    for (size_t i = 0; i < 3; ++i) expected[order[i]] = 5 + static_cast<int32_t>(i);
    EXPECT_EQ(SlotContents(), expected);
}

struct SwitchCase {
    const char* name;
    bool disableActivation;
    bool slotOnAfter;  // the slot that got no element
};

class PlaceholdersSwitchTest : public PlaceholdersListBinderTest,
                               public testing::WithParamInterface<SwitchCase> {};

TEST_P(PlaceholdersSwitchTest, FilledSlotsAreSwitchedOnAndTheOthersOffUnlessActivationIsDisabled) {
    binder->_disableActivation = GetParam().disableActivation;
    // Two elements for three slots leave slot 2 unfilled. It starts active, so it stays on when
    // the binder may not switch slots.
    source->SetItems({5, 6});
    scene.Frame();
    EXPECT_TRUE(slots[0]->ActiveSelf());
    EXPECT_TRUE(slots[1]->ActiveSelf());
    EXPECT_EQ(slots[2]->ActiveSelf(), GetParam().slotOnAfter);
}

INSTANTIATE_TEST_SUITE_P(Switching, PlaceholdersSwitchTest,
                         testing::Values(SwitchCase{"Activation", false, false},
                                         SwitchCase{"DisabledActivation", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceholdersListBinderTest, DestroyingContentEmptiesTheSlotFirst) {
    binder->_destroyContentOfParents = true;
    source->SetItems({5, 6, 7});
    scene.Frame();
    source->SetItems({1, 2, 3});
    scene.Frame();
    EXPECT_EQ(SlotContents(), (std::vector<int32_t>{1, 2, 3}));
    // SlotContents would look right even with old entries underneath, so one child per slot is
    // what proves the earlier content was removed.
    for (Engine::Node* slot : slots) EXPECT_EQ(slot->ChildCount(), 1u);
}

TEST_F(PlaceholdersListBinderTest, AListForAnInactiveBinderWaitsUntilItIsActiveAgain) {
    source->SetItems({5});
    scene.Frame();
    binderNode->SetActive(false);
    source->SetItems({1, 2});
    // The binder holds the very list object that was published, not a copy, until it can show it.
    EXPECT_EQ(binder->_pendingList, source->_items->Value());
    // Activation alone handles the waiting list; no frame runs before the checks below.
    binderNode->SetActive(true);
    EXPECT_EQ(binder->_pendingList, nullptr);
    // Slot 1 was empty after the first list {5}, so a 2 there can only come from the list that
    // waited.
    EXPECT_EQ(SlotContents()[1], 2);
}

}  // namespace

// The hint hand: the binder that follows the sorting level's current item and
// container into one model, the view model's origin and destination, and the
// loop that shows the hand after six seconds without a touch.
#include <gtest/gtest.h>

#include <memory>

#include "LevelsTestSupport.h"
#include "engine/scene/Node.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"
#include "game/levels/HelpHandBinder.h"
#include "game/levels/HelpHandLoop.h"
#include "game/levels/HelpHandVM.h"

namespace LevelsTests {
namespace {

using Engine::Node;
using Engine::Ref;
using Framework::Mvvm::Observer;
using namespace Game::Levels;

// Publishes what a sorting level publishes for the hand.
class LevelSource : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(LevelSource, Framework::Mvvm::ObservableBehaviour)
public:
    // The names given here are the ones the observers in AddBinder ask for, so they must match
    // letter for letter.
    LevelSource() {
        AddObservable("_currentItem", _currentItem);
        AddObservable("_currentContainer", _currentContainer);
        AddObservable("_itemsStatus", _itemsStatus, ItemsStatuses::None);
    }
    std::shared_ptr<Framework::Mvvm::Observable<std::shared_ptr<DragAndDropItemModel>>> _currentItem;
    std::shared_ptr<Framework::Mvvm::Observable<Ref<Node>>> _currentContainer;
    std::shared_ptr<Framework::Mvvm::Observable<ItemsStatuses>> _itemsStatus;
};

class HelpHandTest : public LevelsSceneTest {
protected:
    // Item and basket each get a parent of their own, because the hand may start at the parent of
    // its destination. With the item at x 0 and the basket at 100, the hand's x reads as the
    // percentage of its way.
    void SetUp() override {
        LevelsSceneTest::SetUp();
        source = scene.CreateNode("Level")->AddComponent<LevelSource>();
        slot = scene.CreateNode("Slot");
        itemNode = slot->CreateChild("Item");
        itemNode->SetPosition({0, 0, 0});
        baskets = scene.CreateNode("Baskets");
        basket = baskets->CreateChild("Basket");
        basket->SetPosition({100, 0, 0});
        item = std::make_shared<DragAndDropItemModel>();
        item->Transform = itemNode;
    }
    // The observers are set before the frame in which the binder starts. Without withStatus the
    // third one stays unbound.
    HelpHandBinder* AddBinder(bool withStatus) {
        auto* binder = scene.CreateNode("Hand")->AddComponent<HelpHandBinder>();
        binder->_item = Observer(source, "_currentItem");
        binder->_container = Observer(source, "_currentContainer");
        if (withStatus) binder->_itemsStatus = Observer(source, "_itemsStatus");
        binder->_prefabUnderHand = slot;
        Frame();
        return binder;
    }

    LevelSource* source = nullptr;
    Node* slot = nullptr;
    Node* itemNode = nullptr;
    Node* baskets = nullptr;
    Node* basket = nullptr;
    std::shared_ptr<DragAndDropItemModel> item;
};

TEST_F(HelpHandTest, TheBinderKeepsTheCurrentItemContainerAndStatusInItsModel) {
    // These values are published before the binder exists, so it has to take over the current ones
    // at its start and not only later changes.
    source->_currentItem->Set(item);
    source->_currentContainer->Set(Ref<Node>(basket));
    HelpHandBinder* binder = AddBinder(true);
    const std::shared_ptr<HelpHandModel> model = binder->_model->Value();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ItemModel, item);
    EXPECT_EQ(model->DestinationTransform.Get(), basket);
    EXPECT_EQ(model->PrefabUnderHand.Get(), slot);
    // The listener is connected after the first values have arrived, so it counts just the two
    // changes below, one for each Set.
    int changes = 0;
    Engine::ScopedConnections watch;
    watch += model->Connect(HelpHandModel::ChangeListener([&changes] { ++changes; }));
    source->_itemsStatus->Set(ItemsStatuses::AllItemsDepleted);
    source->_currentItem->Set(nullptr);
    EXPECT_EQ(model->ItemsStatus, ItemsStatuses::AllItemsDepleted);
    EXPECT_EQ(model->ItemModel, nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(HelpHandTest, WithoutAStatusObserverTheModelsStatusStaysNone) {
    // The level does publish a status, so None in the model shows that it was not picked up by
    // some other way.
    source->_itemsStatus->Set(ItemsStatuses::NewItemsCreated);
    HelpHandBinder* binder = AddBinder(false);
    EXPECT_EQ(binder->_model->Value()->ItemsStatus, ItemsStatuses::None);
}

// One row describes which parts of the model are present and where the hand should then start.
struct Origin {
    const char* name;
    bool withItem;
    bool itemHasNode;
    bool withDestination;
    const char* expectedOrigin;  // node name, or "" for none
};

class HelpHandOriginTest : public HelpHandTest, public testing::WithParamInterface<Origin> {};

TEST_P(HelpHandOriginTest, TheHandStartsAtTheItemElseAtTheDestinationsParent) {
    const Origin& row = GetParam();
    auto* vm = scene.CreateNode("HandVM")->AddComponent<HelpHandVM>();
    Frame();
    auto model = std::make_shared<HelpHandModel>();
    if (row.withItem) model->ItemModel = item;
    // The item belongs to the fixture, which gtest builds anew for each row, so taking its node
    // away does not reach the next one.
    if (!row.itemHasNode) item->Transform = nullptr;
    if (row.withDestination) model->DestinationTransform = basket;
    model->ItemsStatus = ItemsStatuses::NewItemsCreated;
    vm->SetModel(model);
    // The origin may be null, as in the last row; the comparison below then uses an empty name.
    Node* origin = vm->_originTransform->Value().Get();
    EXPECT_EQ(origin ? origin->Name() : std::string(), row.expectedOrigin) << row.name;
    EXPECT_EQ(vm->_destinationTransform->Value().Get(), row.withDestination ? basket : nullptr) << row.name;
    EXPECT_EQ(vm->_itemsStatus->Value(), ItemsStatuses::NewItemsCreated) << row.name;
}

// An item whose node is gone counts like no item at all: the start falls back to the basket's
// parent. The test names use the index because gtest allows no spaces in them.
INSTANTIATE_TEST_SUITE_P(Origins, HelpHandOriginTest,
                         testing::Values(Origin{"item with a node", true, true, true, "Item"},
                                         Origin{"item without a node", true, false, true, "Baskets"},
                                         Origin{"no item", false, true, true, "Baskets"},
                                         Origin{"nothing", false, true, false, ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class HelpHandLoopTest : public HelpHandTest {
protected:
    // The loop listens to the view model and not to the level. The frame lets both start before
    // the model is set, so origin and destination reach the loop as changes.
    void SetUp() override {
        HelpHandTest::SetUp();
        vm = scene.CreateNode("HandVM")->AddComponent<HelpHandVM>();
        Node* looper = scene.CreateNode("Looper");
        hand = looper->CreateChild("Hand");
        loop = looper->AddComponent<HelpHandLoop>();
        loop->_origin = Observer(vm, "_originTransform");
        loop->_destination = Observer(vm, "_destinationTransform");
        loop->_hand = hand;
        Frame();
        auto model = std::make_shared<HelpHandModel>();
        model->ItemModel = item;
        model->DestinationTransform = basket;
        vm->SetModel(model);
    }
    // Runs frames until the loop has been idle for `seconds` (0.1 s a frame).
    void IdleUntil(float seconds) {
        while (loop->IdleTime() < seconds - 0.05f) Frame();
    }

    HelpHandVM* vm = nullptr;
    HelpHandLoop* loop = nullptr;
    Node* hand = nullptr;
};

TEST_F(HelpHandLoopTest, AfterSixIdleSecondsTheHandGlidesFromTheItemToTheContainerAgainAndAgain) {
    // Still short of six seconds, so the hand must not show yet.
    IdleUntil(5.9f);
    EXPECT_FALSE(hand->ActiveSelf());
    IdleUntil(6.8f);  // 0.8 s into the 1.5 s glide, eased in and out
    EXPECT_TRUE(hand->ActiveSelf());
    // The glide is 0.8 / 1.5 = 0.53 through. A steady speed would put the hand at 53.3, outside
    // the tolerance of 1 around 55, so the easing is checked too.
    EXPECT_NEAR(hand->Position().x, 55, 1);
    // The glide began at 6 s and ended at 7.5 s.
    IdleUntil(7.7f);  // resting at the container
    EXPECT_NEAR(hand->Position().x, 100, 1e-3f);
    IdleUntil(8.1f);  // the next glide has begun
    // Close to 0 again means that the hand jumped back to the item and did not stay at the
    // container.
    EXPECT_LT(hand->Position().x, 10);
}

TEST_F(HelpHandLoopTest, ATouchHidesTheHandAndStartsTheWaitAgain) {
    // The hand must be visible first, or the check after the press would prove nothing.
    IdleUntil(7);
    ASSERT_TRUE(hand->ActiveSelf());
    MouseDown({5, 5});
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(loop->IdleTime(), 0);
    MouseUp({5, 5});
    // Counted from the touch, 5.5 s is still within the wait. If the clock had run on from 7 s,
    // the hand would be showing by now.
    IdleUntil(5.5f);
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(HelpHandLoopTest, WithNoContainerToPointToTheHandStaysHidden) {
    // An empty model replaces the one from SetUp and takes away both the item and the destination;
    // 7 s is past the wait, so only the missing target keeps the hand hidden.
    auto model = std::make_shared<HelpHandModel>();
    vm->SetModel(model);
    IdleUntil(7);
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
}  // namespace LevelsTests

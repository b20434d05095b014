// The item view models: what ItemVM and DragAndDropItemVM publish of their
// models, SelectableAnimatedImage sizing its images and the item to a
// picture, and the celebration balloon's analytics event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/CelebrationPopEvent.h"
#include "game/levels/DragAndDropItemVM.h"
#include "game/levels/ItemVM.h"
#include "game/levels/SelectableAnimatedImage.h"

namespace {

using Engine::Vector2;
using namespace Game::Levels;
using Statuses = ItemModel::Statuses;

// Checks that view models hand on their model's values without waiting for a frame. A view is
// added to a scene node, gets one frame to come up and then receives its model through SetModel.
// After that the test writes the model's fields, calls RaiseChange and reads the observables
// straight away. The picture tests run no frame: they build the node tree by hand, wire the look's
// image fields and call SetSprite directly. The analytics event at the end needs no scene.
class ItemViewModelsTest : public testing::Test {
protected:
    Engine::Scene scene;
};

TEST_F(ItemViewModelsTest, AnItemViewShowsMinusOneUntilItHasAModelThenFollowsIt) {
    auto* view = scene.CreateNode("Item")->AddComponent<ItemVM>();
    scene.Frame();
    EXPECT_EQ(view->_id->Value(), -1);
    EXPECT_EQ(view->_status->Value(), Statuses::Idle);
    auto item = std::make_shared<ItemModel>();
    item->Id = 4;
    // The id is set before the model is handed over, so SetModel itself has to publish it; there
    // is no RaiseChange here.
    view->SetModel(item);
    EXPECT_EQ(view->_id->Value(), 4);
    item->Status = Statuses::Inactive;
    item->RaiseChange();
    EXPECT_EQ(view->_status->Value(), Statuses::Inactive);
}

TEST_F(ItemViewModelsTest, ADragAndDropViewPublishesIdsDoneAndNodes) {
    auto* view = scene.CreateNode("Item")->AddComponent<DragAndDropItemVM>();
    scene.Frame();
    Engine::Node* container = scene.CreateNode("Basket");
    auto item = std::make_shared<DragAndDropItemModel>();
    item->Id = 5;
    item->ContainerId = 2;
    item->Transform = view->GetNode();
    view->SetModel(item);
    EXPECT_EQ(view->_id->Value(), 5);
    EXPECT_EQ(view->_containerId->Value(), 2);
    EXPECT_FALSE(view->_done->Value());
    EXPECT_EQ(view->_transform->Value().Get(), view->GetNode());
    // Both fields change before a single RaiseChange, so one notification must carry the done flag
    // and the container node together.
    item->Status = Statuses::Done;
    item->ContainerTransform = container;
    item->RaiseChange();
    EXPECT_TRUE(view->_done->Value());
    EXPECT_EQ(view->_containerTransform->Value().Get(), container);
}

TEST_F(ItemViewModelsTest, APictureSizesTheImageTheShadowAndTheItemAndMovesThePivots) {
    Engine::Texture texture(64, 32);
    // The sprite covers 60 × 30 of a 64 × 32 texture, so sizing by the texture instead of the
    // sprite would show. The pivot's y of 0.2 is off the middle for the same reason.
    std::unique_ptr<Engine::Sprite> sprite = Engine::Sprite::Create(&texture, {0, 0, 60, 30}, {0.5f, 0.2f});
    Engine::Node* itemNode = scene.CreateNode("Item");
    auto* itemRect = itemNode->AddComponent<Engine::RectTransform>();
    Engine::Node* lookNode = itemNode->CreateChild("Look");
    auto* look = lookNode->AddComponent<SelectableAnimatedImage>();
    Engine::Node* imageNode = lookNode->CreateChild("Image");
    imageNode->AddComponent<Engine::RectTransform>();
    look->_image = imageNode->AddComponent<Engine::Image>();
    Engine::Node* shadowNode = lookNode->CreateChild("Shadow");
    shadowNode->AddComponent<Engine::RectTransform>();
    look->_shadow = shadowNode->AddComponent<Engine::Image>();

    // The item's rectangle is passed in, while the image and shadow come from the look's own
    // fields. The item is checked for its size alone, not its pivot.
    look->SetSprite(itemRect, sprite.get());
    for (Engine::Node* node : {imageNode, shadowNode}) {
        EXPECT_EQ(node->GetComponent<Engine::Image>()->GetSprite(), sprite.get()) << node->Name();
        auto* rect = node->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(rect->Size(), (Vector2{60, 30})) << node->Name();
        EXPECT_EQ(rect->Pivot(), (Vector2{0.5f, 0.2f})) << node->Name();
    }
    EXPECT_EQ(itemRect->Size(), (Vector2{60, 30}));
}

TEST_F(ItemViewModelsTest, NoPictureLeavesTheImagesAlone) {
    Engine::Node* lookNode = scene.CreateNode("Look");
    auto* look = lookNode->AddComponent<SelectableAnimatedImage>();
    lookNode->AddComponent<Engine::RectTransform>();
    look->_image = lookNode->AddComponent<Engine::Image>();
    // Neither an item rectangle nor a sprite is given, and no shadow is wired, so the call has to
    // cope with all three being null.
    look->SetSprite(nullptr, nullptr);
    EXPECT_EQ(look->_image->GetSprite(), nullptr);
}

TEST(CelebrationPopEventTest, NamesTheWorldAndLevelInDecimal) {
    CelebrationPopEvent event(2, 7);
    EXPECT_EQ(event.GetDomain(), Framework::Analytics::Domain::GAME);
    EXPECT_EQ(event.GetName(), "celebration_pop");
    ASSERT_EQ(event.GetParams().Size(), 2u);
    std::string line;
    // Each pair ends in a space, which is why the expected line has one at its end. Joining them
    // also pins the order, world before level.
    for (const auto& [key, value] : event.GetParams()) line += key + "=" + value.ToString() + " ";
    EXPECT_EQ(line, "world_id=2 level_id=7 ");
}

}  // namespace

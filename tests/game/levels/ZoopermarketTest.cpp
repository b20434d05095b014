// The supermarket level: every product of the phase's shelf turns into a
// draggable copy named "{template} ({index})" in its place, and four distinct
// products of that shelf, drawn anew for each seed, become the baskets' wishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "framework/core/RandomUtil.h"
#include "framework/mvvm/IntVM.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"
#include "game/levels/Zoopermarket.h"

namespace LevelsTests {
namespace {

using Game::Levels::DragAndDropItemVMBinder;
using Game::Levels::SortingLevel;
using Game::Levels::Zoopermarket;

// The products each shelf shows, by id; -1 is a picture the repository lacks.
const std::vector<std::vector<int32_t>> SHELVES = {
    {30, 31, 32, 33, 34, 30},
    {35, 36, -1, 37, 38, 35, 36},
};

// Sprites point to the texture and the repository points to the sprites, so the fixture keeps all
// of them alive while a level uses them.
class ZoopermarketTest : public LevelsSceneTest {
protected:
    void SetUp() override {
        LevelsSceneTest::SetUp();
        // Ids 30 to 38 cover each known product of both shelves. The repository keeps the id as
        // decimal text and a raw pointer, while the map owns the sprite.
        for (int32_t id = 30; id <= 38; ++id) {
            sprites[id] = Engine::Sprite::Create(&texture, {0, 0, 10, 10}, {0.5f, 0.5f});
            products.Assets().emplace_back();
            products.Assets().back().Id = std::to_string(id);
            products.Assets().back().Object = sprites[id].get();
        }
        // It has the same texture and rectangle as the known pictures, so what sets it apart is
        // that it is never added to the repository.
        unknown = Engine::Sprite::Create(&texture, {0, 0, 10, 10}, {0.5f, 0.5f});
        // Entries of other kinds are dropped, so the tests can count errors exactly.
        subscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
            if (entry.kind == Engine::LogKind::Error) errors.push_back(entry.text);
        });
    }
    // Everything hangs under one market node, so destroying that node clears the whole level. Each
    // call overwrites the member pointers, which then refer to the newest level.
    void MakeLevel() {
        market = scene.CreateNode("Market");
        Engine::Node* templates = market->CreateChild("Templates");
        Engine::Node* product = templates->CreateChild("Product");
        product->AddComponent<Engine::RectTransform>();
        auto* binder = product->AddComponent<DragAndDropItemVMBinder>();
        // Switching off the parent hides the template but leaves the product's own active flag
        // alone, and the copies are expected to be active in their slots.
        templates->SetActive(false);

        Engine::Node* node = market->CreateChild("Level");
        levelScene = node->AddComponent<Game::Levels::LevelScene>();
        level = node->AddComponent<SortingLevel>();
        level->_multiPhases = true;
        // Baskets start with id 0, which no product has, so a basket that was never given a wish
        // shows up in the id checks.
        for (int k = 0; k < 4; ++k) {
            Engine::Node* basket = market->CreateChild("Basket" + std::to_string(k));
            basket->AddComponent<Framework::Mvvm::IntVM>();
            level->_containers.push_back({0, basket});
        }
        supermarket = node->AddComponent<Zoopermarket>();
        supermarket->_spriteSo = &products;
        supermarket->_dragAndDropItemVMBinder = binder;
        for (size_t s = 0; s < SHELVES.size(); ++s) {
            Engine::Node* shelf = market->CreateChild("Shelf" + std::to_string(s));
            // A repeated id puts the same sprite in two slots, as 30 does in slots 0 and 5 of the
            // first shelf.
            for (int32_t id : SHELVES[s]) {
                Engine::Node* slot = shelf->CreateChild("Slot");
                slot->AddComponent<Engine::Image>()->SetSprite(id < 0 ? unknown.get() : sprites[id].get());
            }
            // The order here is the phase order: shelf 0 is played first.
            supermarket->_shelves.emplace_back(shelf);
        }
        // The tests read copies and baskets straight after this call, so the first phase has to be
        // in place once this frame has run.
        Frame();
    }
    // Returns the wishes in container order, unsorted, and checks on the way that each basket's
    // view model agrees with its container.
    std::vector<int32_t> BasketIds() const {
        std::vector<int32_t> ids;
        for (const Game::Levels::TransformId& basket : level->Containers()) {
            EXPECT_EQ(basket.Transform->GetComponent<Framework::Mvvm::IntVM>()->Model(), basket.Id)
                << "the basket shows the product it wants";
            ids.push_back(basket.Id);
        }
        return ids;
    }
    // The shelf's products in place: a copy in each slot showing a known picture.
    void ExpectCopies(size_t s) const {
        Engine::Node* shelf = supermarket->_shelves[s].Get();
        std::vector<int32_t> expected;
        for (size_t index = 0; index < SHELVES[s].size(); ++index) {
            SCOPED_TRACE("slot " + std::to_string(index));
            Engine::Node* slot = shelf->Child(index);
            const int32_t id = SHELVES[s][index];
            EXPECT_EQ(slot->GetComponent<Engine::Image>()->Enabled(), id < 0) << "the copy shows it instead";
            if (id < 0) {
                EXPECT_EQ(slot->ChildCount(), 0u);
                continue;
            }
            expected.push_back(id);
            ASSERT_EQ(slot->ChildCount(), 1u);
            Engine::Node* copy = slot->Child(0);
            // The number is the slot's index and counts unknown pictures too: on the second shelf
            // product 37 is "Product (3)", though it is third among the phase's items.
            EXPECT_EQ(copy->Name(), "Product (" + std::to_string(index) + ")");
            EXPECT_TRUE(copy->ActiveSelf());
            auto* binder = copy->GetComponent<DragAndDropItemVMBinder>();
            ASSERT_NE(binder, nullptr);
            EXPECT_EQ(binder->ListIndex(), static_cast<int32_t>(index));
            ASSERT_NE(binder->Model(), nullptr);
            EXPECT_EQ(binder->Model()->Id, id);
            // Product and basket are matched by id, so an item's container id is its own product
            // id.
            EXPECT_EQ(binder->Model()->ContainerId, id);
        }
        // The phase's items follow slot order, keep duplicates and skip the unknown picture: the
        // second shelf gives 35, 36, 37, 38, 35, 36.
        std::vector<int32_t> phase;
        for (const SortingLevel::Item& item : level->Items()->Items) phase.push_back(item->Id);
        EXPECT_EQ(phase, expected);
    }

    Engine::Texture texture{16, 16};
    std::map<int32_t, std::unique_ptr<Engine::Sprite>> sprites;
    std::unique_ptr<Engine::Sprite> unknown;
    Framework::Assets::AssetRepo_Sprite_SO products;
    Engine::Node* market = nullptr;
    Game::Levels::LevelScene* levelScene = nullptr;
    SortingLevel* level = nullptr;
    Zoopermarket* supermarket = nullptr;
    std::vector<std::string> errors;
    Engine::LogSubscription subscription;
};

TEST_F(ZoopermarketTest, EverySeedGivesFourBasketsFourDistinctProductsOfTheShelf) {
    std::set<std::vector<int32_t>> draws;
    for (uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed has to be set before the level is built, because the wishes are drawn while it
        // is set up.
        Framework::RandomUtil::Random().SetSeedAndPosition(seed, 1);
        MakeLevel();
        const std::vector<int32_t> ids = BasketIds();
        const std::set<int32_t> unique(ids.begin(), ids.end());
        // A product wished for twice would shrink the set below four. The shelf shows 30 twice but
        // has five distinct products, so one is always left over.
        EXPECT_EQ(unique.size(), 4u);
        for (int32_t id : ids) EXPECT_TRUE(id >= 30 && id <= 34) << id;
        draws.insert(ids);
        scene.Destroy(market);
        Frame();
    }
    // The vectors keep basket order, so the same four products in other baskets count as another
    // draw.
    EXPECT_GT(draws.size(), 1u) << "the wishes are drawn";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ZoopermarketTest, EachPhaseTurnsItsShelfIntoNamedCopiesAndTheLastEndsTheLevel) {
    MakeLevel();
    ExpectCopies(0);
    EXPECT_TRUE(errors.empty());
    level->NextPhase();
    ExpectCopies(1);
    // The assertion stops the test here unless there is exactly one error, which makes reading
    // errors[0] below valid.
    ASSERT_EQ(errors.size(), 1u) << "the picture the repository lacks";
    EXPECT_NE(errors[0].find("Shelf1/Slot"), std::string::npos) << errors[0];
    std::vector<int32_t> ids = BasketIds();
    // The second shelf has just four distinct known products, so all of them are wished for and
    // only their order depends on the draw.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{35, 36, 37, 38}));
    EXPECT_FALSE(levelScene->Finished());
    level->NextPhase();
    EXPECT_TRUE(levelScene->Finished());
}

}  // namespace
}  // namespace LevelsTests

// The gift level over many seeds: every phase shows one of the two pairings
// of sacks and hands out exactly their gifts, the first sack's first.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/scene/Node.h"
#include "framework/core/RandomUtil.h"
#include "game/levels/GiftSortingLevel.h"
#include "game/levels/SortingLevel.h"

namespace LevelsTests {
namespace {

using Game::Levels::GiftSortingLevel;
using Game::Levels::SortingLevel;

// The tests reach the phase through the SortingLevel and the chosen sacks through the
// GiftSortingLevel; both are made by MakeLevel, not by SetUp, so that one test can build them
// twice.
class GiftSortingLevelTest : public LevelsSceneTest {
protected:
    // Four sacks (ids 0 to 3), three gifts each: gift 10 × sack + k.
    void MakeLevel(bool linked) {
        // Both components sit on the same node, which is what lets the gift level find its sorting
        // level when none is named.
        Engine::Node* node = scene.CreateNode("Gifts");
        level = node->AddComponent<SortingLevel>();
        for (int32_t sack = 0; sack < 4; ++sack) {
            level->_containers.push_back({sack, CanvasNode()->CreateChild("Sack" + std::to_string(sack))});
            // Sack 2, for example, gets the gifts 20, 21 and 22, so an id alone tells which sack
            // it belongs to.
            for (int32_t k = 0; k < 3; ++k) level->_allItemsIds.push_back({sack, 10 * sack + k});
        }
        gifts = node->AddComponent<GiftSortingLevel>();
        if (linked) gifts->_sortingLevel = level;
        Frame();
    }
    std::vector<int32_t> PhaseIds() const {
        std::vector<int32_t> ids;
        for (const SortingLevel::Item& item : level->Items()->Items) ids.push_back(item->Id);
        return ids;
    }

    SortingLevel* level = nullptr;
    GiftSortingLevel* gifts = nullptr;
};

TEST_F(GiftSortingLevelTest, EverySeedGivesSacksZeroAndTwoOrOneAndThreeWithTheirGiftsInOrder) {
    const std::vector<int32_t> first = {0, 1, 2, 20, 21, 22};
    const std::vector<int32_t> second = {10, 11, 12, 30, 31, 32};
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "the level named" : "the level of the same node");
        MakeLevel(linked);
        std::set<std::pair<int32_t, int32_t>> pairings;
        for (uint32_t seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            // Seeding right before each phase makes the draw repeatable: the seed in a failure's
            // trace is enough to get the same pairing again.
            Framework::RandomUtil::Random().SetSeedAndPosition(seed, 1);
            level->NextPhase();
            const std::pair<int32_t, int32_t> sacks{gifts->_container0Id->Value(),
                                                    gifts->_container1Id->Value()};
            pairings.insert(sacks);
            ASSERT_TRUE(sacks == std::make_pair(0, 2) || sacks == std::make_pair(1, 3));
            // The vectors are compared as a whole, so a missing gift, an extra one or a wrong
            // order all fail.
            EXPECT_EQ(PhaseIds(), sacks.first == 0 ? first : second);
            for (const SortingLevel::Item& item : level->Items()->Items) {
                EXPECT_TRUE(item->ContainerId == sacks.first || item->ContainerId == sacks.second);
            }
        }
        // A set keeps each pairing once, so 200 phases must leave exactly 2 entries. A level that
        // always chose the same pair would pass the checks above and fail here.
        EXPECT_EQ(pairings.size(), 2u) << "both pairings come up";
        // Destruction is finished by the frame that follows. The old level has to be gone before
        // MakeLevel builds the next one and sets both pointers anew.
        scene.Destroy(level->GetNode());
        Frame();
    }
}

}  // namespace
}  // namespace LevelsTests

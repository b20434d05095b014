/*
 * Checks the catalogue of worlds that PlanetsService holds: its shape when fresh, and that changes
 * made to it last between lookups. Both tests reach the service through the Locator, which is
 * state shared by the whole test program. The fixture therefore resets that entry on both sides of
 * a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/Locator.h"
#include "game/worlds/PlanetsService.h"

namespace {

using Framework::Locator;
using Game::Worlds::PlanetsService;
using Game::Worlds::StarAwardStates;

class PlanetsServiceTest : public testing::Test {
protected:
    // Resetting before the test as well as after it keeps a catalogue changed by another suite
    // from failing the fresh-state checks.
    void SetUp() override { Locator::Reset<PlanetsService>(); }
    void TearDown() override { Locator::Reset<PlanetsService>(); }
};

TEST_F(PlanetsServiceTest, AFreshCatalogueHasFourWorldsOfNineUnstarredLevels) {
    const auto& worlds = Locator::Get<PlanetsService>()->Model()->Worlds;
    ASSERT_TRUE(worlds);
    ASSERT_EQ(worlds->Count(), 4u);
    for (size_t w = 0; w < worlds->Count(); ++w) {
        SCOPED_TRACE("world " + std::to_string(w));
        const auto& world = worlds->At(w);
        ASSERT_TRUE(world);
        EXPECT_EQ(world->Id, static_cast<int32_t>(w));
        EXPECT_FALSE(world->Completed);
        ASSERT_TRUE(world->Levels);
        ASSERT_EQ(world->Levels->Count(), 9u);
        for (size_t l = 0; l < world->Levels->Count(); ++l) {
            const auto& level = world->Levels->At(l);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->Id, static_cast<int32_t>(l));
            EXPECT_EQ(level->WorldId, world->Id);
            EXPECT_EQ(level->StarAwardState, StarAwardStates::None);
        }
    }
}

TEST_F(PlanetsServiceTest, TheCatalogueIsBuiltOnceAndKeptForTheRun) {
    auto service = Locator::Get<PlanetsService>();
    auto level = service->Model()->Worlds->At(2)->Levels->At(4);
    // A catalogue rebuilt on lookup would show None again at world 2, level 4, so this mark tells
    // a kept model from a new one.
    level->StarAwardState = StarAwardStates::Awarded;
    EXPECT_EQ(Locator::Get<PlanetsService>(), service);
    EXPECT_EQ(Locator::Get<PlanetsService>()->Model()->Worlds->At(2)->Levels->At(4)->StarAwardState,
              StarAwardStates::Awarded);
}

}  // namespace

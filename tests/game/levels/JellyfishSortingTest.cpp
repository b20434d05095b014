// The jellyfish level, phase after phase from one table: which containers
// swim in, the colour of each group (the shuffled colours in turn, wrapping
// round), when each container and placeholder starts moving in, where they
// start and end, and that the previous phase's items go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/RandomUtil.h"
#include "framework/display/ColorMultiplier.h"
#include "game/levels/DragAndDropItemVM.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/JellyfishSorting.h"
#include "game/levels/LevelScene.h"
#include "game/levels/SortingLevel.h"

namespace LevelsTests {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Game::Levels::JellyfishSorting;
using Game::Levels::SortingLevel;
using Group = JellyfishSorting::Group;

// Runs a sorting level through its phases and compares the state of the nodes with the table.
// SetUp wires a level scene, a sorting level and the jellyfish component on one node, and its
// closing frame brings up the first phase; NextPhase brings up the later ones. Containers are
// picked at random, so the test learns from the level's items which container serves which group.
// A running item index ties together the items, the placeholders and the start delays. The four
// colours are distinct, so a wrong tint cannot pass by chance.
const std::vector<Color> COLORS = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1),
                                   Color(1, 1, 0, 1)};

// The groups serve both as the component's input and as the expected positions. The colour index
// counts groups on across phases, modulo the four colours: phase 0 takes 0 and 1, phase 1 takes 2,
// 3 and then 4 % 4 = 0.
struct PhaseCase {
    std::vector<Group> groups;
    // Index into the shuffled colours of each group.
    std::vector<size_t> colorIndexes;
};

// Two groups of two, then three groups of one (the colours wrap round), then
// a phase past the last, which ends the level.
const std::vector<PhaseCase> PHASES = {
    {{{{-300, 200}, {{-400, -100}, {-200, -100}}}, {{300, -200}, {{250, 100}, {350, 100}}}}, {0, 1}},
    {{{{-300, 0}, {{-300, -300}}}, {{0, 250}, {{0, -300}}}, {{300, 0}, {{300, 300}}}}, {2, 3, 0}},
};

class JellyfishSortingTest : public LevelsSceneTest {
protected:
    // The base SetUp comes first because it provides the scene and canvas used here. All fields
    // must be filled before the closing Frame, since the tests expect the first phase to be in
    // place right after it.
    void SetUp() override {
        LevelsSceneTest::SetUp();
        // A fixed seed for the shared generator makes the colour shuffle and the choice of
        // containers repeat from run to run.
        Framework::RandomUtil::Random().SetSeedAndPosition(11, 1);
        Engine::Node* node = scene.CreateNode("Jellyfish");
        levelScene = node->AddComponent<Game::Levels::LevelScene>();
        level = node->AddComponent<SortingLevel>();
        level->_multiPhases = true;
        // The ids 5 to 7 differ from the list indexes 0 to 2, so mixing up the two would show.
        // Three containers are just enough for the three groups of the second phase.
        for (int32_t id = 5; id < 8; ++id) {
            Engine::Node* container = CanvasNode()->CreateChild("Jelly" + std::to_string(id));
            // The point is a plain child without an item view model, so it also shows later that
            // clearing a container spares its other children.
            container->AddComponent<Game::Levels::DynamicPosition>()->_positions.emplace_back(
                container->CreateChild("Point"));
            level->_containers.push_back({id, container});
        }
        jellyfish = node->AddComponent<JellyfishSorting>();
        jellyfish->_colors = COLORS;
        // Four slots match the largest phase, two groups of two; the second phase uses the first
        // three.
        for (int i = 0; i < 4; ++i) {
            jellyfish->_placeholders.emplace_back(CanvasNode()->CreateChild("Slot" + std::to_string(i)));
        }
        for (const PhaseCase& phase : PHASES) jellyfish->_phases.push_back({phase.groups});
        Frame();
    }

    Engine::Node* ContainerOf(int32_t id) const {
        for (const Game::Levels::TransformId& container : level->Containers()) {
            if (container.Id == id) return container.Transform.Get();
        }
        return nullptr;
    }
    // A node without a multiplier gives the clear colour, which no group uses, so a missing tint
    // fails the comparison.
    static Color TintOf(const Engine::Node* node) {
        const auto* tint = node->GetComponent<Framework::Display::ColorMultiplier>();
        return tint ? tint->GetColor() : Color::Clear();
    }
    // The -1 lies outside the alpha range, so a node without a canvas group fails the check for 0
    // as well as the one for 1.
    static float AlphaOf(const Engine::Node* node) {
        const auto* group = node->GetComponent<Engine::CanvasGroup>();
        return group ? group->Alpha() : -1;
    }
    // Right after the phase is made: off screen on the target's side, clear, and waiting `delay`.
    void ExpectMovingIn(const Engine::Node* node, Vector2 target, float delay) const {
        SCOPED_TRACE(node->Name());
        EXPECT_TRUE(node->ActiveSelf());
        // The x is already the target's and the y alone is off screen: a target of (-300, 200)
        // starts at (-300, 900). A target y of exactly 0 counts as the lower side, so (-300, 0)
        // starts at (-300, -900).
        EXPECT_EQ(node->LocalPosition(), (Vector3{target.x, target.y > 0 ? 900.0f : -900.0f, 0}));
        EXPECT_FLOAT_EQ(AlphaOf(node), 0);
        const auto* mover = jellyfish->MoverOf(node);
        ASSERT_NE(mover, nullptr);
        EXPECT_TRUE(mover->IsTweening());
        EXPECT_NEAR(mover->DelayInSeconds(), delay, 1e-5f);
    }
    static void ExpectArrived(const Engine::Node* node, Vector2 target) {
        SCOPED_TRACE(node->Name());
        const Vector3 at = node->LocalPosition();
        EXPECT_NEAR(at.x, target.x, 1e-3f);
        EXPECT_NEAR(at.y, target.y, 1e-3f);
        EXPECT_FLOAT_EQ(AlphaOf(node), 1);
    }

    Game::Levels::LevelScene* levelScene = nullptr;
    SortingLevel* level = nullptr;
    JellyfishSorting* jellyfish = nullptr;
};

// Goes through the phases in order, since colours and drop points carry over from one to the next.
// For each it checks the state right after the phase is made, lets the movement run out and checks
// where things ended.
TEST_F(JellyfishSortingTest, EachPhaseTintsItsGroupsInTurnAndMovesThemInOneAfterTheOther) {
    ASSERT_TRUE(std::is_permutation(jellyfish->_colors.begin(), jellyfish->_colors.end(), COLORS.begin(),
                                    COLORS.end()));
    const std::vector<Color> colors = jellyfish->_colors;  // as shuffled when it woke
    for (size_t p = 0; p < PHASES.size(); ++p) {
        SCOPED_TRACE("phase " + std::to_string(p));
        Engine::Node* reused = nullptr;
        if (p > 0) {
            // The previous phase's items sit in a container; the drop points were used.
            reused = ContainerOf(level->Items()->At(0)->ContainerId);
            // Stands for an item dropped in the last phase. Taking a drop point as well moves the
            // container's index off 0, so the check after NextPhase proves a reset.
            reused->CreateChild("Dropped")->AddComponent<Game::Levels::DragAndDropItemVM>();
            reused->GetComponent<Game::Levels::DynamicPosition>()->GetNextPosition();
            level->NextPhase();
            EXPECT_EQ(reused->GetComponent<Game::Levels::DynamicPosition>()->NextIndex(), 0);
        }
        const PhaseCase& phase = PHASES[p];
        const std::vector<SortingLevel::Item> items = level->Items()->Items;
        std::set<int32_t> used;
        size_t c = 0;
        for (size_t g = 0; g < phase.groups.size(); ++g) {
            SCOPED_TRACE("group " + std::to_string(g));
            ASSERT_LT(c, items.size());
            // The group's first item tells which container was picked; the other items of the
            // group must name the same one.
            const int32_t containerId = items[c]->ContainerId;
            EXPECT_TRUE(used.insert(containerId).second) << "a container serves one group";
            Engine::Node* container = ContainerOf(containerId);
            const Color color = colors[phase.colorIndexes[g]];
            EXPECT_EQ(TintOf(container), color);
            // A container shares the delay of its group's first slot, as c has not moved on yet.
            // In phase 0 the slots wait 0, 0.2, 0.4 and 0.6 s and the containers 0 and 0.4 s.
            ExpectMovingIn(container, phase.groups[g].ContainerPosition, 0.2f * static_cast<float>(c));
            for (const Vector2& position : phase.groups[g].Positions) {
                ASSERT_LT(c, items.size());
                EXPECT_EQ(items[c]->ContainerId, containerId);
                EXPECT_EQ(items[c]->Id, 0);
                Engine::Node* slot = jellyfish->_placeholders[c].Get();
                EXPECT_EQ(TintOf(slot), color);
                ExpectMovingIn(slot, position, 0.2f * static_cast<float>(c));
                ++c;
            }
        }
        EXPECT_EQ(items.size(), c);
        for (const Game::Levels::TransformId& container : level->Containers()) {
            // Containers no group uses must be switched off: phase 0 has two groups, so one of the
            // three is inactive.
            EXPECT_EQ(container.Transform->ActiveSelf(), used.count(container.Id) == 1) << container.Id;
        }
        // Thirty frames of 0.1 s give 3 s, well past the longest delay of 0.6 s, so everything
        // should have arrived.
        for (int frame = 0; frame < 30; ++frame) Frame();
        c = 0;
        for (const Group& group : phase.groups) {
            ExpectArrived(ContainerOf(items[c]->ContainerId), group.ContainerPosition);
            for (const Vector2& position : group.Positions)
                ExpectArrived(jellyfish->_placeholders[c++].Get(), position);
        }
        // Looked up after the frames rather than right after NextPhase, so the removal may take
        // until then.
        if (reused) {
            EXPECT_EQ(reused->FindChild("Dropped"), nullptr);
            EXPECT_NE(reused->FindChild("Point"), nullptr) << "only items go";
        }
    }
    EXPECT_FALSE(levelScene->Finished());
    level->NextPhase();
    EXPECT_TRUE(levelScene->Finished()) << "no phase is left";
    for (const Game::Levels::TransformId& container : level->Containers()) {
        EXPECT_FALSE(container.Transform->ActiveSelf());
    }
}

TEST_F(JellyfishSortingTest, AThingMovedInLaterWaitsForItsOwnDelayOnly) {
    // The delay is 0.2 s times the slot's index, so slot 0 leaves at once and slot 3 after 0.6 s.
    Engine::Node* first = jellyfish->_placeholders[0].Get();
    Engine::Node* last = jellyfish->_placeholders[3].Get();
    // 0.3 s in: the first (no delay) is on its way, the last (0.6 s, bound
    // for the upper half) has not left its place above the screen.
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_GT(AlphaOf(first), 0);
    // This slot is bound for y = -100 and comes up from -900, hence the absolute value.
    EXPECT_LT(std::abs(first->LocalPosition().y), 900);
    EXPECT_FLOAT_EQ(AlphaOf(last), 0);
    EXPECT_FLOAT_EQ(last->LocalPosition().y, 900);
}

}  // namespace
}  // namespace LevelsTests

// The small helpers of level content: the counter, the pause flag, a
// container's drop points and the shuffle of item slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/core/RandomUtil.h"
#include "framework/utils/ListExtensions.h"
#include "game/levels/CounterObservableBehaviour.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/PauseObservableBehaviour.h"
#include "game/levels/TransformChildrenPositionRandomizer.h"

namespace {

using Engine::Vector3;
using namespace Game::Levels;

// Exercises four small components, each alone on a node of a bare scene. The counter and the pause
// flag are driven through their actions or methods and read through their observables, with no
// frame in between. The drop point tests follow one index that moves on with each request and
// returns to 0 on Reset. The shuffle test replays the shared random generator from the same seed,
// so the component's result can be compared with a plain list shuffle.
class LevelHelpersTest : public testing::Test {
protected:
    Engine::Scene scene;
};

TEST_F(LevelHelpersTest, TheCounterStepsBothWaysWithoutBoundsAndNotifiesEachValue) {
    auto* counter = scene.CreateNode("Counter")->AddComponent<CounterObservableBehaviour>();
    std::vector<int32_t> seen;
    Engine::ScopedConnections watch;
    // Connecting reports the current value at once, so the list starts with 0 before any step and
    // five steps give six values.
    watch += counter->_int->Connect(Framework::Mvvm::Observable<int32_t>::Listener(
        [&seen](const int32_t& value) { seen.push_back(value); }));
    counter->_next->Invoke();
    counter->_next->Invoke();
    counter->_previous->Invoke();
    counter->_previous->Invoke();
    counter->_previous->Invoke();
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 1, 0, -1}));
}

TEST_F(LevelHelpersTest, PauseAndUnpauseSwitchTheFlag) {
    auto* pause = scene.CreateNode("Pause")->AddComponent<PauseObservableBehaviour>();
    EXPECT_FALSE(pause->_paused->Value());
    pause->Pause();
    EXPECT_TRUE(pause->_paused->Value());
    pause->Unpause();
    EXPECT_FALSE(pause->_paused->Value());
}

TEST_F(LevelHelpersTest, DropPointsAreHandedOutInOrderUntilReset) {
    Engine::Node* container = scene.CreateNode("Container");
    // The container sits away from the origin to tell world from local positions: a point at local
    // x = 10 must come out at 100 + 10 = 110.
    container->SetPosition({100, 0, 0});
    auto* points = container->AddComponent<DynamicPosition>();
    for (float x : {10.0f, 20.0f}) {
        Engine::Node* point = container->CreateChild("Point");
        point->SetLocalPosition({x, 5, 0});
        points->_positions.emplace_back(point);
    }
    EXPECT_EQ(points->GetNextPosition(), (Vector3{110, 5, 0}));
    EXPECT_EQ(points->GetNextPosition(), (Vector3{120, 5, 0}));
    points->Reset();
    EXPECT_EQ(points->NextIndex(), 0);
    EXPECT_EQ(points->GetNextPosition(), (Vector3{110, 5, 0}));
    // Handing points out moves the index and leaves the list whole, which is what makes Reset
    // possible.
    EXPECT_EQ(points->Positions().size(), 2u);
}

TEST_F(LevelHelpersTest, PastItsLastPointAContainerGivesItsOwnPositionAndLogsTheContentError) {
    std::vector<std::string> errors;
    // The returned subscription is kept in a variable so that it lasts through the calls below.
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.kind == Engine::LogKind::Error) errors.push_back(entry.text);
    });
    Engine::Node* container = scene.CreateNode("Basket");
    container->SetPosition({100, 40, 0});
    auto* points = container->AddComponent<DynamicPosition>();
    Engine::Node* point = container->CreateChild("Point");
    points->_positions.emplace_back(point);
    // Uses up the one point, so the next call is the first past the end.
    points->GetNextPosition();
    EXPECT_EQ(points->GetNextPosition(), (Vector3{100, 40, 0}));
    EXPECT_EQ(points->NextIndex(), 1) << "the index stays at the end";
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the container, as that is how the faulty content can be found.
    EXPECT_NE(errors[0].find("Basket"), std::string::npos);
}

TEST_F(LevelHelpersTest, TheSlotsTradePlacesAsTheSharedShuffleDealsThem) {
    const std::vector<Vector3> places = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    bool anyMoved = false;
    // A single shuffle may happen to leave every place as it was, so movement is asked of at least
    // one seed in five.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        std::vector<Vector3> expected = places;
        Framework::RandomUtil::Random().SetSeedAndPosition(seed, 0);
        Framework::Utils::ListExtensions::Shuffle(expected);

        // Rewinds the generator to where the list shuffle began, so the component draws the same
        // numbers. Any other draw between here and the component's shuffle would make the two
        // results differ.
        Framework::RandomUtil::Random().SetSeedAndPosition(seed, 0);
        Engine::Node* slots = scene.CreateNode("Slots");
        for (const Vector3& place : places) slots->CreateChild("Slot")->SetPosition(place);
        // Added last, because the places are read back without a frame: the children must already
        // exist and stand in position when the component shuffles them.
        slots->AddComponent<TransformChildrenPositionRandomizer>();
        std::vector<Vector3> dealt;
        // The children keep their order and swap positions, so reading them in child order gives
        // the dealt list.
        for (const auto& child : slots->Children()) dealt.push_back(child->Position());
        EXPECT_EQ(dealt, expected) << "seed " << seed;
        anyMoved = anyMoved || dealt != places;
        Engine::DestroyImmediate(slots);
    }
    EXPECT_TRUE(anyMoved);
}

}  // namespace

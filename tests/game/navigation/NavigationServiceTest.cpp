/*
 * Drives the navigation service from known places and compares the model, the number of change
 * notifications and the logged analytics events with what each move should give. A table covers
 * single operations, and separate tests cover sequences, the ends of the catalogue, stars, time
 * measurement and missing analytics. A selection changes the world or level at once and sets the
 * transition to Start; three further steps lead through Wait and End to Idle. Tests that loop over
 * cases rebuild the fixture by hand, because stars and counts live on in the shared models.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "engine/platform/Clock.h"
#include "game/navigation/NavigationService.h"
#include "game/navigation/TimeSpentEvent.h"

namespace {

using namespace NavigationTests;

// Naming the operations as values lets a table row choose one. A new enumerator needs a case in
// both OperationName and Run, since neither switch has a default.
enum class Operation {
    Back,
    Next,
    SelectWorld1,
    SelectNoWorld,
    SelectLevel5,
    SelectNoLevel,
    SelectColoringBoard,
    NextTransitionState,
    SetCurrentAreaFinished
};

const char* OperationName(Operation operation) {
    switch (operation) {
        case Operation::Back:
            return "Back";
        case Operation::Next:
            return "Next";
        case Operation::SelectWorld1:
            return "SelectWorld1";
        case Operation::SelectNoWorld:
            return "SelectNoWorld";
        case Operation::SelectLevel5:
            return "SelectLevel5";
        case Operation::SelectNoLevel:
            return "SelectNoLevel";
        case Operation::SelectColoringBoard:
            return "SelectColoringBoard";
        case Operation::NextTransitionState:
            return "NextTransitionState";
        case Operation::SetCurrentAreaFinished:
            return "SetCurrentAreaFinished";
    }
    // Reached only by a value that matches no enumerator; the text is used for trace messages
    // alone.
    return "?";
}

// What the model reads after the operation; -1 stands for no world or level.
struct Expected {
    int worldId;
    int levelId;
    TransitionStates transition;
    SceneTypes sceneType;
    bool backwards;
    bool currentAreaFinished;
    // This is the model's total after the operation, not the increase: leaving an already finished
    // level still expects 1.
    int levelsCompleted;
    // Moves made to reach the place are not included, so a single effective operation gives 1 and
    // one that does nothing gives 0.
    int notifications;
    // Order matters: leaving an unfinished level logs the failed progression first and the time
    // spent second.
    std::vector<std::string> events;
};

// One case of the table. For example, Back in world 0 expects no world, transition Start and still
// scene type World, because the scene type does not follow until the transition reaches End.
struct Row {
    Place place;
    Operation operation;
    Expected expected;
};

using T = TransitionStates;
using S = SceneTypes;
// These names keep the positional rows readable: BACK and FORTH fill the backwards column,
// FINISHED and OPEN the one for the finished area.
constexpr bool BACK = true;
constexpr bool FORTH = false;
constexpr bool FINISHED = true;
constexpr bool OPEN = false;

// Every place is stayed in for 7 s before the operation; level places are in level 3 of world 0.
const std::vector<Row> ROWS = {
    {Place::Lobby, Operation::Back, {-1, -1, T::Idle, S::Lobby, FORTH, OPEN, 0, 0, {}}},
    {Place::Lobby, Operation::Next, {-1, -1, T::Idle, S::Lobby, FORTH, OPEN, 0, 0, {}}},
    {Place::Lobby, Operation::SelectWorld1, {1, -1, T::Start, S::Lobby, FORTH, OPEN, 0, 1, {}}},
    {Place::Lobby, Operation::SelectNoWorld, {-1, -1, T::Start, S::Lobby, BACK, OPEN, 0, 1, {}}},
    {Place::Lobby, Operation::SelectColoringBoard, {99, -1, T::Start, S::Lobby, FORTH, OPEN, 0, 1, {}}},
    {Place::Lobby, Operation::NextTransitionState, {-1, -1, T::Start, S::Lobby, FORTH, OPEN, 0, 1, {}}},
    {Place::Lobby, Operation::SetCurrentAreaFinished, {-1, -1, T::Idle, S::Lobby, FORTH, FINISHED, 0, 1, {}}},

    {Place::World,
     Operation::Back,
     {-1, -1, T::Start, S::World, BACK, OPEN, 0, 1, {"timespent scene_type=world id0=0 seconds=7"}}},
    {Place::World, Operation::Next, {1, -1, T::Start, S::World, FORTH, OPEN, 0, 1, {}}},
    {Place::World, Operation::SelectWorld1, {1, -1, T::Start, S::World, FORTH, OPEN, 0, 1, {}}},
    {Place::World, Operation::SelectLevel5, {0, 5, T::Start, S::World, FORTH, OPEN, 0, 1, {}}},
    {Place::World, Operation::SelectColoringBoard, {99, -1, T::Start, S::World, FORTH, OPEN, 0, 1, {}}},
    {Place::World, Operation::NextTransitionState, {0, -1, T::Start, S::World, FORTH, OPEN, 0, 1, {}}},
    {Place::World, Operation::SetCurrentAreaFinished, {0, -1, T::Idle, S::World, FORTH, FINISHED, 0, 1, {}}},

    {Place::Level,
     Operation::Back,
     {0,
      -1,
      T::Start,
      S::Level,
      BACK,
      OPEN,
      0,
      1,
      {"progression Fail 0 3", "timespent scene_type=level id0=0 id1=3 seconds=7"}}},
    {Place::Level, Operation::Next, {0, 4, T::Start, S::Level, FORTH, OPEN, 0, 1, {}}},
    {Place::Level, Operation::SelectLevel5, {0, 5, T::Start, S::Level, FORTH, OPEN, 0, 1, {}}},
    {Place::Level, Operation::SelectNoLevel, {0, -1, T::Start, S::Level, BACK, OPEN, 0, 1, {}}},
    // A world selection leaves the level as it is.
    {Place::Level, Operation::SelectNoWorld, {-1, 3, T::Start, S::Level, BACK, OPEN, 0, 1, {}}},
    {Place::Level, Operation::NextTransitionState, {0, 3, T::Start, S::Level, FORTH, OPEN, 0, 1, {}}},
    {Place::Level, Operation::SetCurrentAreaFinished, {0, 3, T::Idle, S::Level, FORTH, FINISHED, 1, 1, {}}},

    {Place::StarredLevel,
     Operation::Back,
     {0, -1, T::Start, S::Level, BACK, OPEN, 0, 1, {"timespent scene_type=level id0=0 id1=3 seconds=7"}}},
    {Place::StarredLevel, Operation::Next, {0, 4, T::Start, S::Level, FORTH, OPEN, 0, 1, {}}},
    {Place::StarredLevel,
     Operation::SetCurrentAreaFinished,
     {0, 3, T::Idle, S::Level, FORTH, FINISHED, 0, 1, {}}},

    {Place::FinishedLevel,
     Operation::Back,
     {0, -1, T::Start, S::Level, BACK, OPEN, 1, 1, {"timespent scene_type=level id0=0 id1=3 seconds=7"}}},
    {Place::FinishedLevel, Operation::Next, {0, 4, T::Start, S::Level, FORTH, OPEN, 1, 1, {}}},
    {Place::FinishedLevel,
     Operation::SetCurrentAreaFinished,
     {0, 3, T::Idle, S::Level, FORTH, FINISHED, 1, 1, {}}},

    {Place::Coloring,
     Operation::Back,
     {-1, -1, T::Start, S::Coloring, BACK, OPEN, 0, 1, {"timespent scene_type=coloring id0=99 seconds=7"}}},
    // The board is not in the catalogue: the next world is the first.
    {Place::Coloring, Operation::Next, {0, -1, T::Start, S::Coloring, FORTH, OPEN, 0, 1, {}}},
    {Place::Coloring, Operation::NextTransitionState, {99, -1, T::Start, S::Coloring, FORTH, OPEN, 0, 1, {}}},
    {Place::Coloring,
     Operation::SetCurrentAreaFinished,
     {99, -1, T::Idle, S::Coloring, FORTH, FINISHED, 0, 1, {}}},
};

class NavigationServiceTest : public NavigationTest {
protected:
    // Makes exactly one service call per operation, with fixed arguments, so the notification
    // count of a row belongs to that call.
    void Run(Operation operation) {
        switch (operation) {
            case Operation::Back:
                navigation->Back();
                break;
            case Operation::Next:
                navigation->Next();
                break;
            case Operation::SelectWorld1:
                navigation->SelectWorld(World(1));
                break;
            case Operation::SelectNoWorld:
                // Null means leaving the world. In a level this clears the world but not the
                // level, hence the row that expects world -1 with level 3.
                navigation->SelectWorld(nullptr);
                break;
            case Operation::SelectLevel5:
                // Level 5 belongs to world 0, the world that the table's world and level places
                // are in, so the expected world id stays 0.
                navigation->SelectLevel(Level(0, 5));
                break;
            case Operation::SelectNoLevel:
                navigation->SelectLevel(nullptr);
                break;
            case Operation::SelectColoringBoard:
                navigation->SelectColoringBoard();
                break;
            case Operation::NextTransitionState:
                navigation->NextTransitionState();
                break;
            case Operation::SetCurrentAreaFinished:
                navigation->SetCurrentAreaFinished();
                break;
        }
    }
};

TEST_F(NavigationServiceTest, EachOperationInEachPlaceSetsTheModelNotifiesOnceAndLogsItsEvents) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(std::string(OperationName(row.operation)) + " in " + PlaceName(row.place));
        // The framework sets the fixture up once per test, not per row. Without this renewal the
        // stars, counts and events of one row would leak into the next.
        TearDown();
        SetUp();
        GoTo(row.place);
        Run(row.operation);
        const Expected& expected = row.expected;
        // A null world or level is mapped to -1 so that it can be compared with the table's plain
        // integers.
        EXPECT_EQ(model->World ? model->World->Id : -1, expected.worldId);
        EXPECT_EQ(model->Level ? model->Level->Id : -1, expected.levelId);
        EXPECT_EQ(model->TransitionState, expected.transition);
        EXPECT_EQ(model->SceneType, expected.sceneType);
        EXPECT_EQ(model->Backwards, expected.backwards);
        EXPECT_EQ(model->CurrentAreaFinished, expected.currentAreaFinished);
        EXPECT_EQ(model->LevelsCompleted, expected.levelsCompleted);
        EXPECT_EQ(notifications, expected.notifications);
        // Comparing whole vectors also catches surplus events and a wrong order.
        EXPECT_EQ(events, expected.events);
    }
}

TEST_F(NavigationServiceTest, TheTransitionStepsAndTheSceneTypeSwitchingOnlyFromWaitToEnd) {
    struct Destination {
        const char* name;
        std::function<void()> select;
        SceneTypes sceneType;
    };
    // The destinations form one journey and depend on their order: level 1 is entered from world
    // 2, and dropping the level leads back to that same world before the lobby is chosen.
    std::vector<Destination> destinations = {
        {"world 2", [&] { navigation->SelectWorld(World(2)); }, SceneTypes::World},
        {"level 1", [&] { navigation->SelectLevel(Level(2, 1)); }, SceneTypes::Level},
        {"back to the world", [&] { navigation->SelectLevel(nullptr); }, SceneTypes::World},
        {"the lobby", [&] { navigation->SelectWorld(nullptr); }, SceneTypes::Lobby},
        {"the coloring board", [&] { navigation->SelectColoringBoard(); }, SceneTypes::Coloring},
    };
    SceneTypes before = SceneTypes::Lobby;
    for (const Destination& destination : destinations) {
        SCOPED_TRACE(destination.name);
        // Counting starts anew for each destination, so the total below covers one complete
        // transition.
        notifications = 0;
        destination.select();
        EXPECT_EQ(model->TransitionState, TransitionStates::Start);
        navigation->NextTransitionState();
        EXPECT_EQ(model->TransitionState, TransitionStates::Wait);
        // During Wait the model still reports the scene being left; the new type appears together
        // with End.
        EXPECT_EQ(model->SceneType, before);
        navigation->NextTransitionState();
        EXPECT_EQ(model->TransitionState, TransitionStates::End);
        EXPECT_EQ(model->SceneType, destination.sceneType);
        navigation->NextTransitionState();
        EXPECT_EQ(model->TransitionState, TransitionStates::Idle);
        // One notification comes from the selection and three from the steps to Wait, End and
        // Idle.
        EXPECT_EQ(notifications, 4);
        // The scene just reached is the one that the next destination must still show while
        // waiting.
        before = destination.sceneType;
    }
}

TEST_F(NavigationServiceTest, NextAfterTheLastLevelReturnsToTheWorldsSceneGoingBackwards) {
    navigation->SelectWorld(World(1));
    Arrive();
    // Ids run from 0 to 8, so no level follows this one. In the table, by contrast, Next in level
    // 3 leads to level 4.
    navigation->SelectLevel(Level(1, 8));
    Arrive();
    notifications = 0;
    navigation->Next();
    EXPECT_EQ(model->World, World(1));
    EXPECT_EQ(model->Level, nullptr);
    EXPECT_TRUE(model->Backwards);
    EXPECT_EQ(model->TransitionState, TransitionStates::Start);
    EXPECT_EQ(notifications, 1);
    // Next logs neither a failed progression nor the time spent, unlike Back from an unfinished
    // level.
    EXPECT_TRUE(events.empty());
}

TEST_F(NavigationServiceTest, NextInTheLastWorldsSceneDoesNothing) {
    // World 3 is the last of the four, so there is nothing to move on to. From world 0 the same
    // call selects world 1.
    navigation->SelectWorld(World(3));
    Arrive();
    notifications = 0;
    navigation->Next();
    EXPECT_EQ(model->World, World(3));
    // Not even a transition is started, so the model stays Idle and its listeners hear nothing.
    EXPECT_EQ(model->TransitionState, TransitionStates::Idle);
    EXPECT_EQ(notifications, 0);
}

TEST_F(NavigationServiceTest, TheColoringBoardIsAFreshWorld99WithoutLevelsOutsideTheCatalogue) {
    navigation->SelectColoringBoard();
    // Holding this pointer keeps the first board alive, so its address cannot be reused and the
    // inequality below really proves a new object.
    std::shared_ptr<WorldModel> first = model->World;
    navigation->SelectColoringBoard();
    ASSERT_TRUE(model->World);
    EXPECT_NE(model->World, first);
    EXPECT_EQ(model->World->Id, 99);
    // The list of levels is null rather than empty, so code that walks a world's levels has to
    // allow for that.
    EXPECT_EQ(model->World->Levels, nullptr);
    // Looks through all four catalogue ids to show that selecting the board did not put it among
    // the worlds.
    for (int id = 0; id < 4; ++id) EXPECT_NE(World(id), model->World);
}

TEST_F(NavigationServiceTest, FinishingTwiceCountsTheLevelOnceAndAnnouncesItsStarOnce) {
    GoTo(Place::Level);
    int levelChanges = 0;
    Engine::ScopedConnections levelListener;
    // Listens to the level itself, apart from the fixture's count of navigation model
    // notifications, because the two are expected to differ.
    levelListener += Level(0, LEVEL_ID)->Connect(LevelModel::ChangeListener([&] { ++levelChanges; }));
    navigation->SetCurrentAreaFinished();
    navigation->SetCurrentAreaFinished();
    // The first call turns the missing star to Pending and adds one; the second finds the star
    // already there and adds nothing.
    EXPECT_EQ(model->LevelsCompleted, 1);
    EXPECT_EQ(Level(0, LEVEL_ID)->StarAwardState, StarAwardStates::Pending);
    EXPECT_EQ(levelChanges, 1);
    // The navigation model announces both calls, even though the second changes neither the count
    // nor the star.
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(model->CurrentAreaFinished);
}

TEST_F(NavigationServiceTest, FinishingALevelWithAStarLeavesTheStarAndTheCount) {
    for (StarAwardStates star : {StarAwardStates::Pending, StarAwardStates::Awarded}) {
        SCOPED_TRACE(std::string(Engine::EnumName(star)));
        TearDown();
        SetUp();
        GoTo(Place::Level);
        // The star is set before the listener is connected, so this assignment does not count as a
        // change.
        Level(0, LEVEL_ID)->StarAwardState = star;
        int levelChanges = 0;
        Engine::ScopedConnections levelListener;
        levelListener += Level(0, LEVEL_ID)->Connect(LevelModel::ChangeListener([&] { ++levelChanges; }));
        navigation->SetCurrentAreaFinished();
        EXPECT_TRUE(model->CurrentAreaFinished);
        // A level counts as completed at the moment it gains its star, so one that already had a
        // star adds nothing, whether Pending or Awarded.
        EXPECT_EQ(model->LevelsCompleted, 0);
        EXPECT_EQ(Level(0, LEVEL_ID)->StarAwardState, star);
        EXPECT_EQ(levelChanges, 0);
    }
}

TEST_F(NavigationServiceTest, FinishingTheLastUnstarredLevelCompletesTheWorld) {
    struct Case {
        const char* name;
        std::vector<StarAwardStates> othersStars;  // levels 0..7; level 8 is the one finished
        bool completed;
    };
    using Star = StarAwardStates;
    // Both cases mix Pending and Awarded, since either counts as having a star. They differ only
    // at level 3, which has none in the second case.
    const std::vector<Case> cases = {
        {"all others starred",
         {Star::Awarded, Star::Pending, Star::Awarded, Star::Awarded, Star::Awarded, Star::Pending,
          Star::Awarded, Star::Awarded},
         true},
        {"one other without a star",
         {Star::Awarded, Star::Pending, Star::Awarded, Star::None, Star::Awarded, Star::Pending,
          Star::Awarded, Star::Awarded},
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TearDown();
        SetUp();
        for (size_t i = 0; i < each.othersStars.size(); ++i) {
            // The position in the list is the level's id, so the eight entries fill levels 0 to 7
            // and leave level 8 without a star.
            Level(2, static_cast<int>(i))->StarAwardState = each.othersStars[i];
        }
        navigation->SelectWorld(World(2));
        Arrive();
        navigation->SelectLevel(Level(2, 8));
        Arrive();
        int worldChanges = 0;
        Engine::ScopedConnections worldListener;
        // Connected after the navigation, so only what finishing the level does to the world is
        // counted.
        worldListener += World(2)->Connect(WorldModel::ChangeListener([&] { ++worldChanges; }));
        // Finishing gives level 8 its star. In the first case all nine levels then have one and
        // the world is completed; in the second, level 3 still holds it back.
        navigation->SetCurrentAreaFinished();
        EXPECT_EQ(World(2)->Completed, each.completed);
        EXPECT_EQ(worldChanges, each.completed ? 1 : 0);
        // Completion concerns the finished level's own world and must not spread to another.
        EXPECT_FALSE(World(1)->Completed);
    }
}

TEST_F(NavigationServiceTest, SixtyFiveSecondsOfFixedFramesInALevelLogSixtyFiveSeconds) {
    // With a fixed step each frame advances the clock by exactly one sixtieth of a second, so the
    // result does not depend on how fast the test runs.
    Engine::Time::SetFixedStep(1.0 / 60);
    navigation->SelectWorld(World(1));
    Arrive();
    // Entered at frame 8, left at frame 3 908: the clock reads 64.99… seconds apart.
    for (int frame = 0; frame < 8; ++frame) scene.Frame();
    navigation->SelectLevel(Level(1, 6));
    Arrive();
    // 65 * 60 is 3900 frames, which is 65 seconds of frame time.
    for (int frame = 0; frame < 65 * 60; ++frame) scene.Frame();
    // Drops whatever was logged on the way in, so the comparison sees just the events of leaving.
    events.clear();
    navigation->Back();
    EXPECT_EQ(events, (std::vector<std::string>{"progression Fail 1 6",
                                                "timespent scene_type=level id0=1 id1=6 seconds=65"}));
}

TEST_F(NavigationServiceTest, TimeSpentCountsWholeSecondsOfTheFrameClockDroppingTheFraction) {
    // The difference is 64.99, and a missing hundredth of a second is a real fraction, so it is
    // cut to 64.
    EXPECT_EQ(NavigationService::WholeSecondsBetween(10.0, 74.99), 64);
    EXPECT_EQ(NavigationService::WholeSecondsBetween(10.0, 75.0), 65);
    // In floating point this difference falls a hair short of 65, yet it must count as 65: the
    // rounding error of the frame clock is forgiven, a real fraction is not.
    EXPECT_EQ(NavigationService::WholeSecondsBetween(8 * (1.0 / 60), 3908 * (1.0 / 60)), 65);
    EXPECT_EQ(NavigationService::WholeSecondsBetween(5.0, 5.5), 0);
}

TEST_F(NavigationServiceTest, SelectionsRecordTheWallClockTimeTheyWereMadeAt) {
    // Readings before and after the selections enclose the recorded times, so the test needs no
    // fixed clock.
    Engine::CalendarTime before = Engine::Clock::LocalNow();
    navigation->SelectWorld(World(0));
    navigation->SelectLevel(Level(0, 0));
    Engine::CalendarTime after = Engine::Clock::LocalNow();
    for (const Engine::CalendarTime& entered : {model->WorldEnteredDateTime, model->LevelEnteredDateTime}) {
        EXPECT_GE(entered.year, before.year);
        EXPECT_LE(entered.year, after.year);
        // The day may change between the two readings, and at New Year it falls back to the start,
        // so it is compared with either end instead of a range.
        EXPECT_TRUE(entered.dayOfYear == before.dayOfYear || entered.dayOfYear == after.dayOfYear);
        // The same holds for the minute: from 59 to 0 the later reading is the smaller number.
        EXPECT_TRUE(entered.minute == before.minute || entered.minute == after.minute);
    }
}

TEST_F(NavigationServiceTest, TheLevelsCompletedRuleReadsTheCurrentCount) {
    auto ruler = Locator::Get<Framework::StateRulerService>();
    EXPECT_FALSE(ruler->Evaluate("LEVELS_COMPLETED >= 2"));
    // Level 1 is finished twice but counts once, so three rounds give a count of 2.
    for (int levelId : {0, 1, 1}) {
        navigation->SelectWorld(World(0));
        // No transition is run to its end here; selecting and finishing are enough to raise the
        // count.
        navigation->SelectLevel(Level(0, levelId));
        navigation->SetCurrentAreaFinished();
    }
    EXPECT_TRUE(ruler->Evaluate("LEVELS_COMPLETED >= 2"));
    // Together with the check above this rules out a count of 3, which the repeated level would
    // give if it were counted again.
    EXPECT_TRUE(ruler->Evaluate("LEVELS_COMPLETED == 2"));
}

TEST_F(NavigationServiceTest, WithoutAnalyticsLeavingAPlaceStillNavigates) {
    GoTo(Place::Level);
    // Removed only after the level is entered, so that Back, which would otherwise log two events
    // here, meets the missing service.
    Locator::Reset<IAnalyticsService>();
    navigation->Back();
    EXPECT_EQ(model->Level, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST(TimeSpentEventTest, NamesTheSceneTypeTheIdsAndTheSeconds) {
    // The ids are passed as a list and named by position: 2 becomes id0 and 7 becomes id1.
    Game::Navigation::TimeSpentEvent event(SceneTypes::Level, 65, {2, 7});
    EXPECT_EQ(event.GetDomain(), Domain::GAME);
    EXPECT_EQ(event.GetName(), "timespent");
    // The scene type and two ids make three parameters; the seconds are not among them but form
    // the key metric.
    ASSERT_EQ(event.GetParams().Size(), 3u);
    EXPECT_EQ(event.GetParams().Entries()[0].first, "scene_type");
    EXPECT_EQ(event.GetParams().Entries()[0].second.ToString(), "level");
    EXPECT_EQ(event.GetParams().Entries()[1].first, "id0");
    // Ids are stored as text, not as numbers, so they are read back as strings.
    EXPECT_EQ(event.GetParams().Entries()[1].second.TryAs<std::string>(), "2");
    EXPECT_EQ(event.GetParams().Entries()[2].first, "id1");
    EXPECT_EQ(event.GetParams().Entries()[2].second.TryAs<std::string>(), "7");
    EXPECT_EQ(event.GetKeyMetric().first, "seconds");
    // The metric carries the seconds as a float, while the event's own accessor below gives them
    // as a whole number.
    EXPECT_FLOAT_EQ(event.GetKeyMetric().second, 65.0f);
    EXPECT_EQ(event.TimeSpentInSeconds(), 65);
}

}  // namespace

// The level scene: music and progression Start when it starts, one finish
// with one celebration and one Complete, the celebration's delay and the
// star it awards, and levels played outside the navigation or hidden.
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelScene.h"

namespace LevelsTests {
namespace {

using Game::Levels::LevelScene;

// Drives a level scene from start to finish and watches it from outside: the music asked for, the
// progression lines, the star state and the celebration copies under its node. Tests that expect
// progression call EnterLevel before AddLevel, because the level starts in AddLevel's frame and
// the selected level must be known by then. AddLevel fills the fields and runs that frame.
// Finishing goes through Finish or the bound action, and frames are run afterwards where a delay
// or a repeat matters.
class LevelSceneTest : public LevelsSceneTest {
protected:
    // A level scene with a celebration template (an inactive node of the tree);
    // the frame that follows starts it.
    LevelScene* AddLevel(float delay, Engine::AudioClip* music = nullptr) {
        Engine::Node* templates = scene.CreateNode("Templates");
        celebration = templates->CreateChild("Celebration");
        // The parent is switched off, not the template, so the template is hidden while its own
        // active flag stays on.
        templates->SetActive(false);
        auto* level = scene.CreateNode("Level")->AddComponent<LevelScene>();
        level->_celebrationPrefab = celebration;
        level->_delayCelebration = delay;
        level->_music = music;
        Frame();
        return level;
    }
    static int Celebrations(LevelScene* level) {
        int count = 0;
        // Looks at the level's direct children, so the template under its own parent is not
        // counted. It relies on the copy keeping the template's name.
        for (const auto& child : level->GetNode()->Children()) count += child->Name() == "Celebration";
        return count;
    }
    void FinishThroughAction(LevelScene* level) { level->_finish->Invoke(); }

    Engine::Node* celebration = nullptr;
};

TEST_F(LevelSceneTest, StartingPlaysTheMusicAfterHalfASecondWithoutFadeAndLogsStart) {
    EnterLevel();
    Engine::AudioClip music;
    AddLevel(0, &music);
    ASSERT_EQ(sounds->music.size(), 1u);
    EXPECT_EQ(sounds->music[0].clip, &music);
    EXPECT_FLOAT_EQ(sounds->music[0].delay, 0.5f);
    EXPECT_FLOAT_EQ(sounds->music[0].fade, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"progression Start 0 3"}));
}

TEST_F(LevelSceneTest, NoMusicIsAskedForWithoutAClip) {
    EnterLevel();
    AddLevel(0);
    EXPECT_TRUE(sounds->music.empty());
}

TEST_F(LevelSceneTest, FinishingTwiceLogsOneCompleteAndRunsOneCelebration) {
    EnterLevel();
    LevelScene* level = AddLevel(0);
    FinishThroughAction(level);
    // The second call must change nothing: a repeat would show as a third event line, a second
    // celebration or a higher completed count.
    FinishThroughAction(level);
    Frames(3);
    EXPECT_TRUE(level->_finished->Value());
    EXPECT_EQ(events, (std::vector<std::string>{"progression Start 0 3", "progression Complete 0 3"}));
    EXPECT_EQ(Celebrations(level), 1);
    EXPECT_EQ(navigation->Model()->LevelsCompleted, 1);
}

TEST_F(LevelSceneTest, WithNoDelayTheStarIsPendingInTheFrameOfTheFinish) {
    EnterLevel();
    LevelScene* level = AddLevel(0);
    // No frame follows, so with a delay of 0 the celebration and the award have to happen inside
    // this call.
    level->Finish();
    EXPECT_EQ(Level()->StarAwardState, StarAwardStates::Pending);
    EXPECT_TRUE(navigation->Model()->CurrentAreaFinished);
    EXPECT_EQ(Celebrations(level), 1);
}

TEST_F(LevelSceneTest, TheCelebrationWaitsItsDelay) {
    EnterLevel();
    LevelScene* level = AddLevel(1);
    level->Finish();
    // Half of the 1 s delay; the seven frames further down bring it to 1.2 s, past the end with
    // some margin for rounding.
    Frames(5);  // 0.5 s
    EXPECT_EQ(Level()->StarAwardState, StarAwardStates::None);
    EXPECT_EQ(Celebrations(level), 0);
    Frames(7);
    EXPECT_EQ(Level()->StarAwardState, StarAwardStates::Pending);
    EXPECT_EQ(Celebrations(level), 1);
}

TEST_F(LevelSceneTest, AHiddenLevelLogsCompleteButAwardsNoStar) {
    EnterLevel();
    LevelScene* level = AddLevel(0);
    Engine::Node* parent = scene.CreateNode("Hidden");
    level->GetNode()->SetParent(parent);
    // The level's own active flag stays on; it is inactive through its parent, and that alone must
    // hold back the celebration and the star.
    parent->SetActive(false);
    level->Finish();
    Frames(3);
    EXPECT_EQ(events.back(), "progression Complete 0 3");
    EXPECT_EQ(Level()->StarAwardState, StarAwardStates::None);
    EXPECT_EQ(Celebrations(level), 0);
}

TEST_F(LevelSceneTest, OutsideTheNavigationOnlyTheFinishedFlagChanges) {
    // EnterLevel is left out on purpose: with no level selected there is nothing to log progress
    // for, yet finishing must still work.
    LevelScene* level = AddLevel(0);
    level->Finish();
    Frames(3);
    EXPECT_TRUE(level->Finished());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Celebrations(level), 0);
    EXPECT_FALSE(navigation->Model()->CurrentAreaFinished);
}

}  // namespace
}  // namespace LevelsTests

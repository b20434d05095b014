/*
 * Steps a small scene frame by frame to pin down how the lobby's clouds drift and wrap and how its
 * planets turn. The fixture fixes the frame time and the screen width, which are global, so each
 * expected position and angle can be worked out by hand. A cloud draws its speed in its first
 * frame, so tests that need a known speed run one frame before they set position and speed
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/core/RandomUtil.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "game/worlds/CloudMover.h"
#include "game/worlds/PlanetSpinnerPercentBinder.h"

namespace {

using Framework::Display::ScreenSizeHelper;
using Game::Worlds::CloudMover;
using Game::Worlds::PlanetSpinnerPercentBinder;

// A minimal source for the spinner to bind to; the registered name "_percent" is the one the
// observer looks up.
class Page : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(Page, Framework::Mvvm::ObservableBehaviour)
public:
    Page() { AddObservable("_percent", _percent, 0.0f); }
    std::shared_ptr<Framework::Mvvm::Observable<float>> _percent;
};

class LobbyMoversTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(0.25);
        ScreenSizeHelper::SetWidth(1000);
    }
    // Step, time scale and screen width outlive the fixture, so they are put back for other tests.
    void TearDown() override {
        Engine::Time::Reset();
        ScreenSizeHelper::Reset();
    }

    CloudMover* AddCloud(float x) {
        Engine::Node* node = scene.CreateNode("Cloud");
        node->SetLocalPosition({x, 30, 0});
        return node->AddComponent<CloudMover>();
    }

    Engine::Scene scene;
};

TEST_F(LobbyMoversTest, ACloudWrapsFromJustBeyondTheRightEdgeToTheLeftOne) {
    // With a speed of 0.25, 699.7 becomes 699.95 and stays short of the line, 699.8 would reach
    // 700.05 and so wraps, and -700 moves on to -699.75 without wrapping again.
    struct Case {
        float x;
        float after;
    };
    // Screen 1000 wide: the wrap line is 700, the cloud comes back at -700.
    for (const Case& each : {Case{699.7f, 699.95f}, Case{699.8f, -700.0f}, Case{-700.0f, -699.75f}}) {
        SCOPED_TRACE("from " + std::to_string(each.x));
        CloudMover* cloud = AddCloud(each.x);
        scene.Frame();  // starts it and moves it once with its drawn speed
        // Undoes the move of the starting frame, so that exactly one step of known speed is
        // measured.
        cloud->GetNode()->SetLocalPosition({each.x, 30, 0});
        cloud->_speed = 0.25f;
        scene.Frame();
        EXPECT_NEAR(cloud->GetNode()->LocalPosition().x, each.after, 1e-3);
        EXPECT_FLOAT_EQ(cloud->GetNode()->LocalPosition().y, 30);
    }
}

TEST_F(LobbyMoversTest, ACloudMovesItsSpeedEachFrameWhateverTheFrameLasts) {
    CloudMover* cloud = AddCloud(0);
    scene.Frame();
    cloud->GetNode()->SetLocalPosition({0, 0, 0});
    cloud->_speed = 0.1f;
    Engine::Time::SetFixedStep(1.0 / 60);
    scene.Frame();
    // A stopped time scale and a different step must change nothing: two frames at 0.1 give 0.2,
    // where a move scaled by frame time would fall far short.
    Engine::Time::SetTimeScale(0);
    Engine::Time::SetFixedStep(0.3);
    scene.Frame();
    EXPECT_NEAR(cloud->GetNode()->LocalPosition().x, 0.2f, 1e-5);
}

TEST_F(LobbyMoversTest, EachCloudDrawsItsSpeedFromTheSharedGeneratorWhenItStarts) {
    Framework::RandomUtil::Random().SetSeedAndPosition(1234, 1);
    CloudMover* first = AddCloud(0);
    CloudMover* second = AddCloud(0);
    scene.Frame();
    // Rewinds the generator to where the first cloud drew. The replayed cloud gets that same speed
    // only because the two older clouds, already started, draw nothing more in this frame.
    Framework::RandomUtil::Random().SetSeedAndPosition(1234, 1);
    CloudMover* replayed = AddCloud(0);
    scene.Frame();
    for (CloudMover* cloud : {first, second}) {
        EXPECT_GE(cloud->_speed, CloudMover::MIN_SPEED);
        EXPECT_LE(cloud->_speed, CloudMover::MAX_SPEED);
    }
    EXPECT_NE(first->_speed, second->_speed);
    EXPECT_EQ(replayed->_speed, first->_speed);
}

TEST_F(LobbyMoversTest, APlanetTurnsBySpeedTimesSmoothedFrameTimeTimesTheCurveAtThePercent) {
    Page* page = scene.CreateNode("Page")->AddComponent<Page>();
    Engine::Node* planet = scene.CreateNode("Planet");
    auto* spinner = planet->AddComponent<PlanetSpinnerPercentBinder>();
    spinner->_curvePercent = Framework::Mvvm::Observer(page, "_percent");
    // Runs from 0 at percent 0 to 2 at percent 1, so the curve's value is twice the percent.
    spinner->_curve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(spinner->_rotationSpeed, -8);
    page->_percent->Set(0.5f);  // the curve gives 1
    scene.Frame();              // smoothed frame time 0.25: -8 × 0.25 × 1 = -2 degrees
    // Angles read back within 0 to 360, so -2 degrees shows as 358.
    EXPECT_NEAR(planet->LocalEulerAngles().z, 358, 1e-3);
    page->_percent->Set(1.0f);  // the curve gives 2
    scene.Frame();
    // This frame adds -8 × 0.25 × 2 = -4 degrees to the previous turn: 358 - 4 = 354.
    EXPECT_NEAR(planet->LocalEulerAngles().z, 354, 1e-3);
    EXPECT_NEAR(planet->LocalEulerAngles().x, 0, 1e-3);
}

TEST_F(LobbyMoversTest, AnUnboundSpinnerStaysStill) {
    Engine::Node* planet = scene.CreateNode("Planet");
    auto* spinner = planet->AddComponent<PlanetSpinnerPercentBinder>();
    // The curve is 1 throughout, so the stillness comes from the missing binding and not from a
    // zero factor.
    spinner->_curve = Engine::AnimationCurve::Constant(0, 1, 1);
    scene.Frame();
    scene.Frame();
    EXPECT_FLOAT_EQ(planet->LocalEulerAngles().z, 0);
}

}  // namespace

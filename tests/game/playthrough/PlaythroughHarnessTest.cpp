// The playthrough harness on the sample scene: taps reach what is on top and
// refuse what is covered, drags move a slider, a time-out says where the
// navigation stands, screenshots are the frame, and every test starts on
// fresh data unless it asks to restart on the last run's.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PlaythroughHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Slider.h"
#include "framework/app/Main.h"
#include "framework/core/Locator.h"
#include "game/navigation/NavigationService.h"
#include "game/worlds/PlanetsService.h"

namespace Playthrough {
namespace {

namespace fs = std::filesystem;

// The path is joined at compile time from adjacent string literals, so PLANETS_BINARY_DIR has to
// expand to a literal itself. The scene is read from the build output, even when a test points the
// content folder at a copy.
constexpr const char* SAMPLE_SCENE = PLANETS_BINARY_DIR "/share/planets/scenes/samples.json";
// An upper limit, not a delay: the wait ends at the first check that finds the start-up done. 30
// frames of 1/60 s are half a second of program time.
constexpr int READY_FRAMES = 30;

// The messages of the failures `action` reports on this thread, kept from the test's own result.
std::vector<std::string> Failures(const std::function<void()>& action) {
    testing::TestPartResultArray results;
    {
        // Interception lasts as long as this object, hence the inner block: once it closes,
        // failures go to the running test again. It covers the calling thread alone, so a failure
        // reported from the program's own thread would not land in `results`.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        action();
    }
    std::vector<std::string> messages;
    messages.reserve(static_cast<size_t>(results.size()));
    for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

// A missing file gives an empty string, not an error, so callers have to treat empty text as
// "nothing stored".
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class PlaythroughHarnessTest : public testing::Test {
protected:
    // Replaces the harness of an earlier call. The new one is constructed before the assignment
    // destroys the old one, so a test that starts several times calls Quit() before the next
    // start.
    void StartSample(PlaythroughOptions options = {}) {
        // Overwrites whatever scene the caller set; the other options pass through unchanged.
        options.sceneFile = SAMPLE_SCENE;
        game = std::make_unique<PlaythroughHarness>(options);
        ASSERT_TRUE(game->Start());
        ASSERT_TRUE(game->WaitUntil(
            [this] {
                // Looked up afresh at each check, and a missing node or component counts as not
                // ready yet, so the condition can be asked from the first frame on.
                auto* main = game->Get<Framework::Main>("Start");
                return main && main->Ready()->Value();
            },
            READY_FRAMES, "the start-up"));
        // The audio corner and the texts follow the start-up a frame later.
        ASSERT_TRUE(game->RunFrames(2));
    }

    // Held by pointer so that one test can run several programs in turn. A test that ends without
    // Quit() leaves it to the harness's destructor to stop the program and join its thread.
    std::unique_ptr<PlaythroughHarness> game;
};

struct TapCase {
    const char* path;
    const char* logged;  // the line the tapped component writes
};

// GoogleTest finds this overload through the parameter's namespace, so it must stay in the same
// one as TapCase; failures then show the node path instead of raw bytes.
void PrintTo(const TapCase& tap, std::ostream* out) {
    *out << tap.path;
}

class TapReachesTest : public PlaythroughHarnessTest, public testing::WithParamInterface<TapCase> {};

TEST_P(TapReachesTest, TheTappedComponentActsOnce) {
    StartSample();
    const TapCase& tap = GetParam();
    // The count covers the whole log since the harness started. Zero here means that the single
    // line expected at the end can come from this tap alone.
    ASSERT_EQ(game->CountLogLines(tap.logged), 0u);
    int64_t before = game->FrameCount();
    ASSERT_TRUE(game->Tap(tap.path));
    // A press and a release, a frame each.
    EXPECT_EQ(game->FrameCount() - before, 2);
    // Room for a second, unwanted reaction to be logged before the count is compared with exactly
    // one.
    ASSERT_TRUE(game->RunFrames(2));
    EXPECT_EQ(game->CountLogLines(tap.logged), 1u) << tap.path;
}

INSTANTIATE_TEST_SUITE_P(SampleScene, TapReachesTest,
                         testing::Values(TapCase{"Start/Interface/Button", "[Sample] clicked"},
                                         TapCase{"Start/Interface/Round Picture", "[Sample] picture touched"},
                                         TapCase{"Start/Interface/Audio Corner/Controls/Sounds Button",
                                                 "[Analytics] Event: toggle_sounds"}));

struct MissCase {
    const char* path;
    const char* reason;  // what the failure says
};

void PrintTo(const MissCase& miss, std::ostream* out) {
    *out << miss.path;
}

class TapRefusesTest : public PlaythroughHarnessTest, public testing::WithParamInterface<MissCase> {};

// Each refusal must be one failure that names both the node and the reason, and must leave the
// frame count, the pointer and the button's log untouched.
TEST_P(TapRefusesTest, FailsAndPressesNothing) {
    StartSample();
    const MissCase& miss = GetParam();
    int64_t before = game->FrameCount();
    // The EXPECT_FALSE is intercepted too: a tap that wrongly succeeded would also leave exactly
    // one failure. The two text checks below tell the cases apart, since that message holds
    // neither the path's text nor the reason.
    std::vector<std::string> failures = Failures([&] { EXPECT_FALSE(game->Tap(miss.path)); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(miss.path), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(miss.reason), std::string::npos) << failures[0];
    EXPECT_EQ(game->FrameCount(), before) << "no frame runs for a refused tap";
    // Input takes effect when frames run, so a press left behind by the refused tap would show up
    // during these two.
    ASSERT_TRUE(game->RunFrames(2));
    EXPECT_FALSE(Engine::EventSystem::Instance()->IsPointerDown(Engine::Input::MOUSE_POINTER_ID));
    EXPECT_EQ(game->CountLogLines("[Sample] clicked"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SampleScene, TapRefusesTest,
    testing::Values(
        // The panel lies over the middle of the safe area's background.
        MissCase{"Start/Interface/Safe Area/Background", "the top hit is Start/Interface/Panel"},
        // The fill takes no hits: the slider under it does.
        MissCase{"Start/Interface/Tint Slider/Fill", "the top hit is Start/Interface/Tint Slider"},
        MissCase{"Start/Interface/Safe Area/Small", "the node is inactive"},
        MissCase{"Start/Interface/No Such Button", "no such node"}));

TEST_F(PlaythroughHarnessTest, DragMovesTheSliderHandleToWhereItEnds) {
    StartSample();
    auto* slider = game->Get<Engine::Slider>("Start/Interface/Tint Slider");
    ASSERT_NE(slider, nullptr);
    // The handle has to begin near the low end, or ending at the middle would not prove that the
    // drag moved it.
    ASSERT_LT(slider->NormalizedValue(), 0.05f);
    // Both points are taken before the drag, in the screen pixels from the bottom-left corner that
    // Drag() expects.
    Engine::Vector2 handle =
        PlaythroughHarness::ScreenCentre(*game->Find("Start/Interface/Tint Slider/Handle Area/Handle"));
    Engine::Vector2 middle = PlaythroughHarness::ScreenCentre(*game->Find("Start/Interface/Tint Slider"));
    int64_t before = game->FrameCount();
    ASSERT_TRUE(game->Drag(handle, middle, 10));
    EXPECT_EQ(game->FrameCount() - before, 12) << "a press, ten moves and a release";
    // The slider's centre stands for half its range; the tolerance accepts values from 0.42 to
    // 0.58.
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 0.08f);
}

TEST_F(PlaythroughHarnessTest, ATimeOutTellsTheTransitionThePlacesAndLeavesAPicture) {
    StartSample();
    using Game::Navigation::NavigationService;
    // Must come before the navigation service is fetched below: asking the locator for it is what
    // makes the model exist.
    EXPECT_EQ(game->Navigation(), nullptr) << "the sample scene asks for no navigation";
    auto world = Framework::Locator::Get<Game::Worlds::PlanetsService>()->Model()->Worlds->At(1);
    Framework::Locator::Get<NavigationService>()->SelectWorld(world);
    ASSERT_NE(game->Navigation(), nullptr);
    // Selecting a world changes the step at once, without a frame, while the scene type is still
    // Lobby. The time-out message below is checked against this half-way state.
    EXPECT_EQ(game->Navigation()->TransitionState, Game::Navigation::TransitionStates::Start);
    EXPECT_TRUE(game->LoadedPlaces().empty());
    int64_t before = game->FrameCount();
    std::vector<std::string> failures =
        Failures([&] { EXPECT_FALSE(game->WaitUntil([] { return false; }, 3, "the world")); });
    EXPECT_EQ(game->FrameCount() - before, 3);
    ASSERT_EQ(failures.size(), 1u);
    const std::string& message = failures[0];
    // The picture's name is built from the wait's description, with the space in "the world"
    // turned into an underscore. Its number is 01 because no screenshot was taken earlier in this
    // run.
    for (const char* part : {"waited 3 frames for the world", "transition state Start", "scene type Lobby",
                             "world 1, level none", "no place loader", "timeout-the_world"}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    }
    EXPECT_TRUE(fs::exists(game->OutputFolder() / "01-timeout-the_world.png")) << message;
    // A condition that holds runs no frame at all.
    before = game->FrameCount();
    EXPECT_TRUE(game->WaitUntil([] { return true; }, 3));
    EXPECT_EQ(game->FrameCount(), before);
}

TEST_F(PlaythroughHarnessTest, APlaceCountsOnceIdleInItsSceneTypeWithItsContentLoaded) {
    StartSample();
    using Game::Navigation::NavigationService;
    using Game::Navigation::SceneTypes;
    std::shared_ptr<NavigationService> navigation = Framework::Locator::Get<NavigationService>();
    auto world = Framework::Locator::Get<Game::Worlds::PlanetsService>()->Model()->Worlds->At(0);
    // Moves the transition on by hand, without running frames. Three steps lead from Start back to
    // Idle, with the scene type changed to that of the selected place.
    auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) navigation->NextTransitionState();
    };
    // Returns the message of the one expected failure. With none or several it returns a text that
    // matches no check below, so the caller's search fails and the mistake shows.
    auto refused = [&](SceneTypes type) {
        std::vector<std::string> failures = Failures([&] { EXPECT_FALSE(game->WaitForPlace(type, 2)); });
        return failures.size() == 1 ? failures[0] : std::string("no single failure");
    };
    // With a limit of 0 frames the condition has to hold already: idle, in the lobby and with no
    // place loaded.
    ASSERT_TRUE(game->WaitForPlace(SceneTypes::Lobby, 0));
    navigation->SelectWorld(world);
    EXPECT_NE(refused(SceneTypes::Lobby).find("transition state Start"), std::string::npos);
    // Idle in the world's scene type, but no loader holds the world.
    steps(3);
    // Step and scene type both fit here, so the refusal rests on the third condition alone, the
    // loaded place.
    std::string noWorld = refused(SceneTypes::World);
    EXPECT_NE(noWorld.find("the World place"), std::string::npos) << noWorld;
    EXPECT_NE(noWorld.find("transition state Idle, scene type World"), std::string::npos) << noWorld;
    EXPECT_NE(refused(SceneTypes::Lobby).find("scene type World"), std::string::npos);
    // A null world selects the lobby again; after three steps it counts as reached although no
    // loader ever held anything.
    navigation->SelectWorld(nullptr);
    steps(3);
    EXPECT_TRUE(game->WaitForPlace(SceneTypes::Lobby, 0));
}

TEST_F(PlaythroughHarnessTest, ScreenshotsAreTheFrameAsShownAndNumbered) {
    StartSample();
    std::unique_ptr<Engine::Texture> first = game->Screenshot("first");
    // No frame runs between the two pictures, so they must match exactly, with no tolerance.
    std::unique_ptr<Engine::Texture> again = game->Screenshot("again");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->Width(), 1280);
    EXPECT_EQ(first->Height(), 720);
    EXPECT_EQ(PlaythroughHarness::DifferentPixels(*first, *again), 0.0);
    // The sample's spinners and bars move from frame to frame, not the whole screen.
    ASSERT_TRUE(game->RunFrames(30));
    std::unique_ptr<Engine::Texture> later = game->Screenshot("later");
    ASSERT_TRUE(later);
    double changed = PlaythroughHarness::DifferentPixels(*first, *later);
    EXPECT_GT(changed, 0.0);
    EXPECT_LT(changed, 0.5);
    for (const char* file : {"01-first.png", "02-again.png", "03-later.png"}) {
        EXPECT_TRUE(fs::exists(game->OutputFolder() / file)) << file;
    }
}

TEST_F(PlaythroughHarnessTest, ACopyOfTheContentRunsAndFailsToStartWithoutABundleTheSceneNames) {
    // Each pass takes a new copy of the content, so the bundle removed in the second pass is
    // missing from that copy and the built content stays whole.
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "without the moons" : "whole");
        PlaythroughOptions options;
        options.sceneFile = SAMPLE_SCENE;
        options.content = PlaythroughHarness::CopyBuiltContent();
        // The sample scene's repository picture names an asset of this bundle.
        fs::path moons = PlaythroughHarness::BundleFile(options.content, "samples/moons");
        ASSERT_TRUE(fs::is_regular_file(moons)) << moons;
        if (removed) fs::remove(moons);
        game = std::make_unique<PlaythroughHarness>(options);
        // One expectation serves both passes: the whole copy must start without any failure, the
        // reduced one must return false and report why.
        std::vector<std::string> failures = Failures([&] { EXPECT_EQ(game->Start(), !removed); });
        if (removed) {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("ended before its first frame (exit code 1)"), std::string::npos)
                << failures[0];
            EXPECT_FALSE(game->Running());
        } else {
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(
                game->WaitUntil([&] { return game->CountLogLines("[Sample] created Gallery") == 1; }, 60));
            EXPECT_EQ(game->Quit(), 0);
        }
    }
}

TEST_F(PlaythroughHarnessTest, PreferencesStoredBeforeTheStartAreTheProgramsFromItsFirstFrame) {
    // The start of the log line for one label; the shown text in its quotes is appended per case,
    // so the language is read from what the label displays.
    const std::string sounds = "[Sample] Start/Interface/Audio Corner/Controls/Sounds Button/Label shows ";
    struct Case {
        const char* preferences;
        const char* shown;
    };
    for (const Case& run : {Case{"", "'Sounds'"}, Case{R"({"language": "es"})", "'Sonidos'"}}) {
        SCOPED_TRACE(run.shown);
        PlaythroughOptions options;
        options.preferences = run.preferences;
        StartSample(options);
        EXPECT_TRUE(
            game->WaitUntil([&] { return game->CountLogLines(sounds + run.shown) > 0; }, 30, run.shown));
        // Ends this program before the next pass constructs its harness.
        EXPECT_EQ(game->Quit(), 0);
    }
}

TEST_F(PlaythroughHarnessTest, EachTestStartsOnFreshDataAndARestartKeepsIt) {
    // Compares stored text, not a parsed value: 60 characters from the key on, fewer at the end of
    // the file. The quoted key takes 14, leaving 46 for the separator and what follows. Empty
    // means that the file or the key is missing.
    auto storedUserId = [this] {
        std::string preferences = ReadFile(game->DataFolder() / "prefs.json");
        size_t at = preferences.find("\"AnalyticsUID\"");
        return at == std::string::npos ? std::string() : preferences.substr(at, 60);
    };
    StartSample();
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(game->Find("Start"), nullptr);
    std::string first = storedUserId();
    ASSERT_FALSE(first.empty());

    PlaythroughOptions restart;
    // Keeps the data folder of the run just ended. The second log then lies in the same output
    // folder as log-2.txt.
    restart.keepData = true;
    StartSample(restart);
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(storedUserId(), first) << "a restart reads the id the first run stored";
    EXPECT_TRUE(fs::exists(game->OutputFolder() / "log-2.txt"));

    // Default options again, so the data folder is emptied and the stored id has to be made anew.
    StartSample();
    EXPECT_EQ(game->Quit(), 0);
    std::string fresh = storedUserId();
    EXPECT_FALSE(fresh.empty());
    EXPECT_NE(fresh, first) << "fresh data makes a new id";
}

}  // namespace
}  // namespace Playthrough

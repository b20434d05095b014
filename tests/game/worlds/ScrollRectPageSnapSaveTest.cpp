/*
 * Runs a small lobby scene frame by frame and checks that the page shown is kept in the player
 * preferences and is the one the next start opens on. Lobby puts a scroll view, a page snap and
 * the saver on one node, and the saver observes the snap's page. The preferences carry the page
 * from one Lobby to the next, so a test stores its value before building the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/data/DataTestSupport.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/ScrollRectPageSnap.h"
#include "game/worlds/ScrollRectPageSnapSave.h"

namespace Game::Worlds {
namespace {

using Framework::Data::PlayerPrefsProxy;
using Framework::Display::ScrollRectPageSnap;

// A lobby of five 100-wide pages in a 200-wide clamped scroll view, built
// afresh for each start of the program.
class ScrollRectPageSnapSaveTest : public DataTests::PersistenceTest {
protected:
    ScrollRectPageSnapSaveTest() {
        Engine::Time::Reset();
        // With a fixed step a frame count stands for a set time whatever the machine's speed: 120
        // frames are two seconds.
        Engine::Time::SetFixedStep(1.0 / 60);
    }
    ~ScrollRectPageSnapSaveTest() override { Engine::Time::Reset(); }

    // One run's lobby scene: a canvas whose units are the screen's pixels.
    struct Lobby {
        Lobby() {
            Engine::Screen::Set(200, 100);
            Engine::Node* canvasNode = scene.CreateNode("Canvas");
            canvasNode->AddComponent<Engine::RectTransform>();
            auto* canvas = canvasNode->AddComponent<Engine::Canvas>();
            canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
            canvas->SetReferenceResolution({200, 100});
            canvas->UpdateCanvas();
            // One layout value serves the view, the content and the pages; only sizeDelta changes
            // between them.
            Engine::UiTest::RectLayout corner{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}};
            Engine::RectTransform* view = Engine::UiTest::AddRect(canvasNode, "View", corner);
            // At 10 wide the content starts narrower than a single page, so the stored page has to
            // be reached although this width leaves nothing to scroll.
            corner.sizeDelta = {10, 100};
            content = Engine::UiTest::AddRect(view->GetNode(), "Content", corner);
            auto* layout = content->GetNode()->AddComponent<Framework::Display::RectTransformLayout>();
            layout->_layoutType = Framework::Display::RectTransformLayout::LayoutType::Horizontal;
            corner.sizeDelta = {100, 100};
            for (int i = 0; i < 5; ++i)
                Engine::UiTest::AddRect(content->GetNode(), "Page " + std::to_string(i), corner);
            auto* scroll = view->GetNode()->AddComponent<Engine::ScrollRect>();
            scroll->SetContent(content);
            scroll->SetMovementType(Engine::MovementType::Clamped);
            snap = view->GetNode()->AddComponent<ScrollRectPageSnap>();
            save = view->GetNode()->AddComponent<ScrollRectPageSnapSave>();
            // The observer names its source component and the observable on it, so the snap must
            // be added before this line.
            save->_page = Framework::Mvvm::Observer(snap, "_page");
        }
        // A destructor's body runs before the members are destroyed, so the screen is reset while
        // the scene still exists.
        ~Lobby() { Engine::Screen::Reset(); }
        // The content's x after each of `count` frames.
        std::vector<float> Frames(int count) {
            std::vector<float> xs;
            for (int i = 0; i < count; ++i) {
                // The position is read after the frame has run, so the first entry already
                // includes the first frame's layout.
                scene.Frame();
                xs.push_back(content->GetNode()->LocalPosition().x);
            }
            return xs;
        }
        Engine::Scene scene;
        Engine::RectTransform* content = nullptr;
        ScrollRectPageSnap* snap = nullptr;
        ScrollRectPageSnapSave* save = nullptr;
    };
};

struct OpenCase {
    std::string name;
    int stored;  // -1: nothing stored
    int opened;
};

class ScrollRectPageSnapSaveOpenTest : public ScrollRectPageSnapSaveTest,
                                       public testing::WithParamInterface<OpenCase> {};

TEST_P(ScrollRectPageSnapSaveOpenTest, TheLobbyOpensOnTheStoredPageWithoutGliding) {
    const OpenCase& c = GetParam();
    // For -1 the key is left out altogether, which is a different start from a stored page 0.
    if (c.stored >= 0) PlayerPrefsProxy::SetInt(ScrollRectPageSnapSave::SAVE_KEY, c.stored);
    Lobby lobby;
    std::vector<float> xs = lobby.Frames(30);
    // Pages are a view (200) apart; the view is where it ends from the first
    // frame the pages are laid out in on, never in between.
    float end = -200.0f * static_cast<float>(c.opened);
    // For a stored 9 the lobby opens page 4, so all 30 positions must be about -800; a glide would
    // show up as values in between.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], end, 1e-2f) << "frame " << i;
    EXPECT_EQ(lobby.snap->_page->Value(), c.opened);
    // The default of -1 makes a missing key fail here, so the opened page must have been written
    // back: 0 where nothing was stored, 4 where 9 was.
    EXPECT_EQ(PlayerPrefsProxy::GetInt(ScrollRectPageSnapSave::SAVE_KEY, -1), c.opened);
}

INSTANTIATE_TEST_SUITE_P(Pages, ScrollRectPageSnapSaveOpenTest,
                         testing::Values(OpenCase{"NothingStoredOpensTheFirst", -1, 0},
                                         OpenCase{"StoredTwoOpensTwo", 2, 2},
                                         OpenCase{"StoredBeyondTheLastOpensTheLast", 9, 4}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(ScrollRectPageSnapSaveTest, TheLastPageShownIsTheOneTheNextRunOpensOn) {
    {
        // The inner block ends the first run: its lobby is destroyed before the preferences are
        // saved and the program restarts.
        Lobby lobby;
        // A few frames let the lobby open on its first page before it is told to move.
        lobby.Frames(5);
        lobby.snap->GoToPage(3);
        lobby.Frames(120);
        EXPECT_EQ(PlayerPrefsProxy::GetInt(ScrollRectPageSnapSave::SAVE_KEY), 3);
    }
    // Saving must come before Restart, since the second lobby can learn of page 3 only from what
    // was stored.
    ASSERT_TRUE(PlayerPrefsProxy::Save());
    Restart();
    Lobby lobby;
    lobby.Frames(5);
    EXPECT_EQ(lobby.snap->_page->Value(), 3);
}

}  // namespace
}  // namespace Game::Worlds

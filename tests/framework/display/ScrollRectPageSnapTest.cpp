/*
 * Drives a page-snapping scroll view frame by frame and checks where its content comes to rest.
 * Build assembles the view, content, layout, scroller and snapper, but the pager initialises only
 * once frames run. A test then drags with the pointer or asks for a page, runs more frames and
 * compares the content's x with the place expected for that page. Values set between Build and the
 * first frame, such as the space multiplier or the list observer, are in force when the pager
 * initialises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerTestSupport.h"
#include "engine/scene/Time.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/display/ScrollRectPageSnap.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/ObservableList.h"

namespace Framework::Display {
namespace {

using Engine::Vector2;

// Sixty frames make one second of engine time, so Frames(240) gives a glide four seconds to
// finish.
constexpr float STEP = 1.0f / 60;
constexpr int SCREEN_WIDTH = 1000;
constexpr int SCREEN_HEIGHT = 200;
constexpr float VIEW_WIDTH = 1000;
constexpr float PAGE_WIDTH = 300;

// A 1000 × 100 scroll view filling the width of a 1000 × 200 screen, its content
// a row of five 300-wide pages laid out from the view's left edge.
class ScrollRectPageSnapTest : public Engine::PointerTest::PointerSceneTest {
protected:
    void SetUp() override {
        PointerSceneTest::SetUp();
        Engine::Screen::Set(SCREEN_WIDTH, SCREEN_HEIGHT);
        // Reference and screen size are equal, so one canvas unit is one pixel and pointer travel
        // can be compared directly with content travel.
        canvas->SetReferenceResolution({SCREEN_WIDTH, SCREEN_HEIGHT});
        canvas->UpdateCanvas();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(STEP);
        runScene = true;
    }
    void TearDown() override {
        // The resize helper and the clock are reached through static calls, so their state would
        // outlast the fixture and leak into the next test.
        ScreenSizeHelper::Reset();
        Engine::Time::Reset();
        PointerSceneTest::TearDown();
    }

    // Builds the pager; `pages` children of the content, `before` runs before
    // the first frame (when nothing has started yet).
    void Build(int pages, Engine::MovementType movement = Engine::MovementType::Clamped) {
        viewNode = AddBox(canvas->GetNode(), "View", {0, 50, VIEW_WIDTH, 100});
        // The width of 10 is only a start value: the layout replaces it with the total of pages,
        // gaps and padding.
        contentNode = AddBox(viewNode, "Content", {0, 50, 10, 100});
        content = contentNode->GetComponent<Engine::RectTransform>();
        layout = contentNode->AddComponent<RectTransformLayout>();
        layout->_layoutType = RectTransformLayout::LayoutType::Horizontal;
        for (int i = 0; i < pages; ++i)
            AddBox(contentNode, "Page " + std::to_string(i), {0, 50, PAGE_WIDTH, 100});
        scroll = viewNode->AddComponent<Engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->SetMovementType(movement);
        // Added last, when the scroll view already has its content and movement type.
        snap = viewNode->AddComponent<ScrollRectPageSnap>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Presses at `from`, passes the drag threshold (which moves nothing yet),
    // moves by `by` in `steps` frames, holds still for `hold` frames and lets go.
    void Drag(Vector2 from, float by, int steps, int hold) {
        MouseDown(from);
        // The threshold is crossed in the drag's own direction, which keeps the whole gesture
        // one-way.
        float direction = by < 0 ? -1.0f : 1.0f;
        Vector2 start = from + Vector2{direction * (system.DragThreshold() + 1), 0};
        MouseMove(start);
        for (int i = 1; i <= steps; ++i)
            MouseMove(start + Vector2{by * static_cast<float>(i) / static_cast<float>(steps), 0});
        Frames(hold);
        // Released exactly where the last move ended, so letting go adds no travel of its own.
        MouseUp(start + Vector2{by, 0});
    }
    float ContentX() const { return contentNode->LocalPosition().x; }
    // Gives the distance of the page centres from the view's left edge, in view widths: a centred
    // page reads 0.5.
    std::vector<float> RelativePositions() const { return snap->_relativePositions->Value()->Items; }
    // Where the content stands with `page` centred: pages are one view apart.
    static float ContentXOf(int page) { return -VIEW_WIDTH * static_cast<float>(page); }

    // Null until Build sets them. They own nothing, so destroying the view node leaves them
    // dangling.
    Engine::Node* viewNode = nullptr;
    Engine::Node* contentNode = nullptr;
    Engine::RectTransform* content = nullptr;
    RectTransformLayout* layout = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    ScrollRectPageSnap* snap = nullptr;
};

TEST_F(ScrollRectPageSnapTest, StartingSpacesThePagesOneViewApartAndCentresTheFirst) {
    Build(5);
    Frames(3);
    EXPECT_TRUE(snap->IsInitialized());
    EXPECT_FLOAT_EQ(scroll->DecelerationRate(), ScrollRectPageSnap::DECELERATION_RATE);
    // A gap of 1000 - 300 = 700 puts the page centres one view apart, and (1000 - 300) / 2 = 350
    // of padding lets the first and last page be centred too. Together that is 5 × 300 + 4 × 700 +
    // 2 × 350 = 5000.
    EXPECT_FLOAT_EQ(layout->Spacing(), 700);
    EXPECT_FLOAT_EQ(layout->ExtraPaddingStart(), 350);
    EXPECT_FLOAT_EQ(layout->ExtraPaddingEnd(), 350);
    EXPECT_FLOAT_EQ(content->GetRect().width, 5000);
    EXPECT_EQ(snap->_pagesCount->Value(), 5);
    // The content can travel 5000 - 1000 = 4000, and one page is 1000 of that, hence 0.25.
    EXPECT_FLOAT_EQ(snap->NormalizedInterval(), 0.25f);
    EXPECT_EQ(snap->_page->Value(), 0);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
    std::vector<float> expected{0.5f, 1.5f, 2.5f, 3.5f, 4.5f};
    std::vector<float> actual = RelativePositions();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
}

TEST_F(ScrollRectPageSnapTest, RelativePositionsFollowTheContentToAnotherPage) {
    Build(5);
    Frames(2);
    snap->GoToPage(2, true);
    Frames(2);
    // Page 2 shifts the content by -2000, two view widths, so page 0 drops from 0.5 to -1.5 and
    // page 2 takes the centre.
    std::vector<float> expected{-1.5f, -0.5f, 0.5f, 1.5f, 2.5f};
    std::vector<float> actual = RelativePositions();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
    EXPECT_NEAR(snap->_normalizedPosition->Value(), 0.5f, 1e-4f);
}

// One gesture and the page it should end on. Distances are to be read against the page pitch of
// 1000.
struct DragCase {
    std::string name;
    float by;       // pointer travel after the drag threshold, negative to the left
    int steps;      // frames it takes
    int hold;       // frames held still before release
    int startPage;  // where the view rests before the drag
    bool gliding;   // still faster than the threshold when let go
    int settledPage;
};

class ScrollRectPageSnapDragTest : public ScrollRectPageSnapTest,
                                   public testing::WithParamInterface<DragCase> {};

TEST_P(ScrollRectPageSnapDragTest, ADragSettlesOnThePageItHeadsFor) {
    const DragCase& c = GetParam();
    Build(5);
    Frames(2);
    snap->GoToPage(c.startPage, true);
    Frames(2);
    // Asserted, not just expected: from another resting place the case's distances would mean
    // nothing.
    ASSERT_NEAR(ContentX(), ContentXOf(c.startPage), 1e-2f);

    Drag({500, 100}, c.by, c.steps, c.hold);
    EXPECT_FALSE(snap->IsPressing());
    // A flick leaves the view gliding faster than the threshold: the page is chosen
    // once it has slowed down. Held still first (or against a clamped edge), it is
    // chosen at the release.
    EXPECT_EQ(snap->IsFindingPage(), c.gliding);
    EXPECT_EQ(std::fabs(scroll->Velocity().x) >= snap->_decelerationThreshold, c.gliding);
    // A flick stops within a second at the scroll view's deceleration; the glide
    // covers the rest of the distance in well under two more.
    Frames(240);
    EXPECT_FALSE(snap->IsFindingPage());
    EXPECT_FALSE(snap->IsMovingToCenterOfPage());
    EXPECT_EQ(snap->_page->Value(), c.settledPage);
    EXPECT_NEAR(ContentX(), ContentXOf(c.settledPage), 1.0f);
}

// A flick of 300 in 6 frames is 50 a frame, or 3000 units a second. Thirty still frames let the
// speed die away, so the held cases are decided by distance: 270 of the 1000 pitch turns the page,
// 100 does not. The right flick on page 0 pushes against the clamped edge, so the content picks up
// no speed and gliding is false.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollRectPageSnapDragTest,
                         testing::Values(DragCase{"FlickLeftPastAQuarterPage", -300, 6, 0, 0, true, 1},
                                         DragCase{"HeldLeftPastAQuarterPage", -270, 10, 30, 0, false, 1},
                                         DragCase{"HeldLeftATenthOfAPage", -100, 10, 30, 0, false, 0},
                                         DragCase{"FlickRightPastAQuarterPage", 300, 6, 0, 2, true, 1},
                                         DragCase{"HeldRightATenthOfAPage", 100, 10, 30, 2, false, 2},
                                         DragCase{"FlickRightOnTheFirstPageStaysThere", 300, 6, 0, 0, false,
                                                  0}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

// The finding flag is up while the pointer is down, but no glide may start then, even after 30
// still frames.
TEST_F(ScrollRectPageSnapTest, ADragInProgressLeavesTheViewToThePointer) {
    Build(5);
    Frames(2);
    MouseDown({500, 100});
    // This move only gets the drag past its threshold. Travel counts from 480, so going on to 400
    // shifts the content by -80.
    MouseMove({480, 100});
    MouseMove({400, 100});
    Frames(30);
    EXPECT_TRUE(snap->IsPressing());
    EXPECT_TRUE(snap->IsFindingPage());
    EXPECT_FALSE(snap->IsMovingToCenterOfPage());
    EXPECT_NEAR(ContentX(), -80, 1e-2f);
    MouseUp({400, 100});
    EXPECT_FALSE(snap->IsPressing());
}

// framesToArrive works as a switch: 1 expects the page centred after one frame, any other value
// expects a glide still under way.
struct GoToCase {
    std::string name;
    int page;
    bool immediately;
    int framesToArrive;  // 1: the first late update puts the view there
    int settledPage;
};

class ScrollRectPageSnapGoToTest : public ScrollRectPageSnapTest,
                                   public testing::WithParamInterface<GoToCase> {};

TEST_P(ScrollRectPageSnapGoToTest, GoingToAPageCentresItClampedIntoThePages) {
    const GoToCase& c = GetParam();
    Build(5);
    Frames(2);
    snap->GoToPage(c.page, c.immediately);
    // With the page count known, the clamp happens inside GoToPage, before a frame runs: 7 becomes
    // 4 and -2 becomes 0.
    EXPECT_EQ(snap->TempPage(), c.settledPage);
    Frame();
    if (c.framesToArrive == 1) {
        EXPECT_NEAR(ContentX(), ContentXOf(c.settledPage), 1e-2f);
        EXPECT_FALSE(snap->IsMovingToCenterOfPage());
    } else {
        // One glide step covers a twelfth of the way.
        EXPECT_NEAR(ContentX(), ContentXOf(c.settledPage) / 12, 1.0f);
        EXPECT_TRUE(snap->IsMovingToCenterOfPage());
    }
    Frames(240);
    EXPECT_EQ(snap->_page->Value(), c.settledPage);
    EXPECT_NEAR(ContentX(), ContentXOf(c.settledPage), 1.0f);
    EXPECT_FALSE(snap->IsMovingToCenterOfPage());
}

// The -2 case asks for a glide yet arrives in one frame, because page 0 is where the view already
// stands.
INSTANTIATE_TEST_SUITE_P(Pages, ScrollRectPageSnapGoToTest,
                         testing::Values(GoToCase{"BeyondTheLastGlidesToTheLast", 7, false, 0, 4},
                                         GoToCase{"BeforeTheFirstGlidesToTheFirst", -2, false, 1, 0},
                                         GoToCase{"ImmediatelyJumps", 3, true, 1, 3},
                                         GoToCase{"GlidesToAPage", 2, false, 0, 2}),
                         [](const testing::TestParamInfo<GoToCase>& info) { return info.param.name; });

TEST_F(ScrollRectPageSnapTest, NextAndPreviousCommandsStepFromTheCurrentPage) {
    Build(5);
    Frames(2);
    snap->_goNextPage->Invoke();
    // Two seconds let the glide settle, so the next command starts from the page just reached.
    Frames(120);
    EXPECT_EQ(snap->_page->Value(), 1);
    snap->_goNextPage->Invoke();
    Frames(120);
    EXPECT_EQ(snap->_page->Value(), 2);
    snap->_goPreviousPage->Invoke();
    Frames(120);
    EXPECT_EQ(snap->_page->Value(), 1);
    EXPECT_NEAR(ContentX(), ContentXOf(1), 1.0f);
}

TEST_F(ScrollRectPageSnapTest, APageAskedForBeforeInitialisationIsClampedOnceThePagesAreKnown) {
    Build(5);
    // As the lobby restores its saved page when it starts.
    snap->GoToPage(9, true);
    // Without a page count there is nothing to clamp against, so the raw 9 is kept until
    // initialisation turns it into 4, the last of five.
    EXPECT_EQ(snap->TempPage(), 9);
    Frames(5);
    EXPECT_TRUE(snap->IsInitialized());
    EXPECT_EQ(snap->TempPage(), 4);
    EXPECT_EQ(snap->_page->Value(), 4);
    EXPECT_NEAR(ContentX(), ContentXOf(4), 1e-2f);
    EXPECT_FALSE(snap->IsMovingToCenterOfPage());
}

TEST_F(ScrollRectPageSnapTest, AScreenResizeCentresTheCurrentPageAgain) {
    Build(5);
    Frames(2);
    snap->GoToPage(2, true);
    Frames(2);
    viewNode->GetComponent<Engine::RectTransform>()->SetSizeDelta({800, 100});
    // The delegate is invoked by hand in place of a real screen resize. Spacing and padding must
    // change within this call, before a frame runs: 800 - 300 = 500, and half of that is 250.
    ScreenSizeHelper::OnResizeDelegate().Invoke();
    EXPECT_FLOAT_EQ(layout->Spacing(), 500);
    EXPECT_FLOAT_EQ(layout->ExtraPaddingStart(), 250);
    Frames(240);
    // 5 × 300 + 4 × 500 + 2 × 250 = 4000, and page 2 now belongs at -2 × 800 = -1600 instead of
    // the earlier -2000.
    EXPECT_FLOAT_EQ(content->GetRect().width, 4000);
    EXPECT_EQ(snap->_page->Value(), 2);
    EXPECT_NEAR(ContentX(), -1600, 1.0f);
    EXPECT_NEAR(RelativePositions()[2], 0.5f, 1e-3f);
}

TEST_F(ScrollRectPageSnapTest, AOnePageScrollerIsOnPageZeroAndNeverMoves) {
    Build(1);
    Frames(2);
    // One page with its padding is 300 + 2 × 350 = 1000, exactly the view. The content has no
    // range to travel, and the interval must come out as 0 and not as a division by zero.
    EXPECT_FLOAT_EQ(snap->NormalizedInterval(), 0);
    float before = ContentX();
    snap->GoToPage(3);
    snap->GoNextPage();
    Frames(60);
    EXPECT_EQ(snap->_page->Value(), 0);
    EXPECT_EQ(snap->GetCurrentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), before);
    EXPECT_FALSE(snap->IsMovingToCenterOfPage());
}

TEST_F(ScrollRectPageSnapTest, AnUnrestrictedViewTakesAnyPageAndWrapsThePageAndThePositions) {
    Build(5, Engine::MovementType::Unrestricted);
    Frames(2);
    snap->GoToPage(-1, true);
    // Unrestricted movement skips the clamp, so the target stays -1 while the published page wraps
    // to -1 + 5 = 4.
    EXPECT_EQ(snap->TempPage(), -1);
    Frames(2);
    // One page before the first: the content stands a view to the right.
    EXPECT_NEAR(ContentX(), VIEW_WIDTH, 1e-2f);
    EXPECT_EQ(snap->_page->Value(), 4);
    // With the content one view to the right, page 4 would lie at 5.5; taking off the five pages
    // of a full round brings it to 0.5, the centre.
    std::vector<float> expected{1.5f, 2.5f, 3.5f, 4.5f, 0.5f};
    std::vector<float> actual = RelativePositions();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
}

TEST_F(ScrollRectPageSnapTest, ThePagePitchIsTheSpaceMultiplierTimesTheViewWidth) {
    struct Case {
        float multiplier;
        float spacing;
        float interval;  // restricted views: a quarter of the range whatever the pitch
    };
    // For 1.5 the pitch is 1500: the gap is 1500 - 300 = 1200, the content 1500 + 4800 + 700 =
    // 7000 and its range 6000, so the interval is 1500 / 6000 = 0.25. The padding depends on view
    // and page width alone and stays 350.
    for (const Case& c : {Case{1, 700, 0.25f}, Case{1.5f, 1200, 0.25f}, Case{0.5f, 200, 0.25f}}) {
        SCOPED_TRACE(c.multiplier);
        Build(5);
        snap->_RTLSpaceMultiplier = c.multiplier;
        Frames(2);
        EXPECT_FLOAT_EQ(layout->Spacing(), c.spacing);
        EXPECT_FLOAT_EQ(layout->ExtraPaddingStart(), 350);
        EXPECT_FLOAT_EQ(snap->NormalizedInterval(), c.interval);
        snap->GoToPage(1, true);
        Frames(2);
        EXPECT_NEAR(ContentX(), -VIEW_WIDTH * c.multiplier, 1e-2f);
        // The rounds share one canvas, so the old view goes before the next Build adds another.
        scene.DestroyImmediate(viewNode);
    }
}

TEST_F(ScrollRectPageSnapTest, NoPagesNoInitialisation) {
    Build(0);
    // Frames alone do not initialise the pager: with no page there is nothing to space or centre.
    Frames(3);
    EXPECT_FALSE(snap->IsInitialized());
    EXPECT_EQ(snap->_pagesCount->Value(), 0);
}

// Publishes a list of pages for the snapper to count.
class PagesVM : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(PagesVM, Mvvm::ObservableBehaviour)
public:
    // AddObservable also creates the observable behind the pointer: the test calls Set on _pages
    // without assigning it first.
    PagesVM() { AddObservable("_pages", _pages); }
    std::shared_ptr<Mvvm::ObservableList<int>> _pages;
};

TEST_F(ScrollRectPageSnapTest, ABoundListCountsThePagesAndEachNewListCountsAgain) {
    auto* model = scene.CreateNode("Pages")->AddComponent<PagesVM>();
    model->_pages->Set(std::make_shared<Mvvm::List<int>>(Mvvm::List<int>{1, 2, 3}));
    Build(5);
    // The bound list takes precedence over the children: Build made five pages, yet the count
    // becomes three.
    snap->_listObserver = Mvvm::Observer(model, "_pages");
    Frames(2);
    EXPECT_EQ(snap->_pagesCount->Value(), 3);
    EXPECT_EQ(snap->PagesCount(), 3);
    // No frame runs before the next check, so the count must follow the new list through its
    // change notification.
    model->_pages->Set(std::make_shared<Mvvm::List<int>>(Mvvm::List<int>{1, 2}));
    EXPECT_EQ(snap->_pagesCount->Value(), 2);
}

}  // namespace
}  // namespace Framework::Display

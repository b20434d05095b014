/*
 * Drags a scroll view with a simulated pointer, using a fixed time step, and checks where its
 * content lies while held, after release and when moved by code. The content starts at position
 * (0, 0) and covers the whole viewport for x from -200 to 0 and y from -100 to 0; beyond that it
 * is past an edge. Tests make the gesture with DragBy, then run frames to let springs and glides
 * play out. Two parameterised fixtures repeat one gesture under different settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/PointerTestSupport.h"
#include "engine/scene/Time.h"
#include "engine/widgets/ScrollRect.h"

namespace Engine::PointerTest {
namespace {

constexpr float STEP = 0.02f;

// A 100 × 50 viewport at (50, 25) on the 200 × 100 screen, holding 300 × 150
// of content whose lower-left corner starts at the viewport's.
class ScrollRectTest : public PointerSceneTest {
protected:
    void SetUp() override {
        PointerSceneTest::SetUp();
        Time::Reset();
        // A fixed step makes speeds and decay predictable numbers that do not depend on how fast
        // the test runs.
        Time::SetFixedStep(STEP);
        runScene = true;
        viewportNode = AddBox(canvas->GetNode(), "Viewport", {50, 25, 100, 50});
        contentNode = AddBox(viewportNode, "Content", {50, 25, 300, 150});
        content = contentNode->GetComponent<RectTransform>();
        scroll = viewportNode->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        Frame();  // starts the components
    }
    void TearDown() override {
        Time::Reset();
        PointerSceneTest::TearDown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Presses at `from`, moves past the drag threshold first, then `by` in `steps` frames.
    void DragBy(Vector2 from, Vector2 by, int steps, bool release = true) {
        // The first 10 px on a moving axis go to passing the threshold and do not count towards
        // the content's movement. From (140, 50) by (-30, -20), the pointer goes to (130, 40) and
        // ends at (100, 20), while the content moves by (-30, -20).
        MouseDown(from);
        Vector2 start = from + Vector2{by.x > 0 ? 10.0f : (by.x < 0 ? -10.0f : 0),
                                       by.y > 0 ? 10.0f : (by.y < 0 ? -10.0f : 0)};
        MouseMove(start);
        for (int i = 1; i <= steps; ++i)
            MouseMove(start + by * (static_cast<float>(i) / static_cast<float>(steps)));
        if (release) MouseUp(start + by);
    }
    Vector2 Position() const { return content->AnchoredPosition(); }

    Node* viewportNode = nullptr;
    Node* contentNode = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerFromWhereTheDragBegan) {
    scroll->SetInertia(false);
    DragBy({140, 50}, {-30, -20}, 3, false);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(Position().x, -30, 1e-3f);
    EXPECT_NEAR(Position().y, -20, 1e-3f) << "content stays over the whole viewport: no resistance";
    MouseUp(Vector2{130, 40} + Vector2{-30, -20});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, AnAxisThatIsOffDoesNotMove) {
    scroll->SetInertia(false);
    scroll->SetHorizontal(false);
    // Content moved up by 20 leaves a gap at the viewport's bottom, which the other movement types
    // would resist or block.
    scroll->SetMovementType(MovementType::Unrestricted);
    DragBy({140, 50}, {-30, 20}, 3);
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    EXPECT_NEAR(Position().y, 20, 1e-3f);
}

struct EdgeCase {
    MovementType type;
    float duringDrag;    // content x while held 40 px right of its edge
    float afterASecond;  // and a second after release
};

class ScrollRectEdgeTest : public ScrollRectTest, public testing::WithParamInterface<EdgeCase> {};

// At x 0 the content's left edge is already on the viewport's, so the whole 40 px pull to the
// right goes past the edge. For elastic content 40 × 0.55 / 100 is 0.22, and (1 - 1 / 1.22) × 100
// gives 18.03.
TEST_P(ScrollRectEdgeTest, TheMovementTypeDecidesWhatHappensPastTheEdge) {
    const EdgeCase& c = GetParam();
    scroll->SetInertia(false);
    scroll->SetMovementType(c.type);
    DragBy({60, 50}, {40, 0}, 4, false);
    EXPECT_NEAR(Position().x, c.duringDrag, 0.01f);
    MouseUp({110, 50});
    Frames(50);
    EXPECT_NEAR(Position().x, c.afterASecond, 0.5f);
}

std::string EdgeCaseName(const testing::TestParamInfo<EdgeCase>& info) {
    switch (info.param.type) {
        case MovementType::Unrestricted:
            return "Unrestricted";
        case MovementType::Elastic:
            return "Elastic";
        case MovementType::Clamped:
            return "Clamped";
    }
    return "Unknown";
}

// Pulled 40 px over a 100 px view, elastic content shows (1 - 1 / (40 × 0.55 / 100 + 1)) × 100 of it.
INSTANTIATE_TEST_SUITE_P(Types, ScrollRectEdgeTest,
                         testing::Values(EdgeCase{MovementType::Unrestricted, 40, 40},
                                         EdgeCase{MovementType::Elastic, 18.0328f, 0},
                                         EdgeCase{MovementType::Clamped, 0, 0}),
                         EdgeCaseName);

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterBeingLetGoPastTheEdge) {
    scroll->SetInertia(false);
    DragBy({60, 50}, {40, 0}, 4);
    float previous = Position().x;
    ASSERT_GT(previous, 5);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_LT(Position().x, previous) << "frame " << i;
        EXPECT_GE(Position().x, 0) << "never past the edge";
        previous = Position().x;
    }
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsByTheDecelerationRatePerSecond) {
    scroll->SetMovementType(MovementType::Unrestricted);
    DragBy({140, 50}, {-60, 0}, 6);  // 10 px a frame: 500 px/s
    Vector2 released = scroll->Velocity();
    ASSERT_LT(released.x, -100) << "the drag's speed carries over";
    float before = Position().x;
    Frame();
    Vector2 next = scroll->Velocity();
    // The rate is the share of speed left after a second, so one frame of 0.02 s keeps 0.135 to
    // the power 0.02, about 0.961 of it.
    EXPECT_NEAR(next.x, released.x * std::pow(0.135f, STEP), 1e-2f);
    // The velocity is slowed first and the content then moves by the slowed value.
    EXPECT_NEAR(Position().x - before, next.x * STEP, 1e-3f);
    Frames(200);
    // Decay alone would still leave about 0.17 px/s of 500 after 200 frames, so an exact zero
    // needs small speeds to be cut off.
    EXPECT_EQ(scroll->Velocity(), Vector2{}) << "a glide ends";
}

struct GlideCase {
    const char* name;
    std::function<void(ScrollRect&)> arrange;
};

class ScrollRectNoGlideTest : public ScrollRectTest, public testing::WithParamInterface<GlideCase> {};

TEST_P(ScrollRectNoGlideTest, TheContentStaysWhereTheDragLeftIt) {
    scroll->SetMovementType(MovementType::Unrestricted);
    GetParam().arrange(*scroll);
    DragBy({140, 50}, {-60, 0}, 6);
    // This frame allows for movement that the release still causes; from then on the position must
    // not change at all.
    Frame();
    float settled = Position().x;
    Frames(5);
    EXPECT_EQ(Position().x, settled);
}

// A rate of 0 leaves none of the speed after one frame, so it ends a glide just as switching
// inertia off does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollRectNoGlideTest,
    testing::Values(GlideCase{"InertiaOff", [](ScrollRect& s) { s.SetInertia(false); }},
                    GlideCase{"DecelerationRateZero", [](ScrollRect& s) { s.SetDecelerationRate(0); }}),
    [](const testing::TestParamInfo<GlideCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, SettingTheVelocityToZeroOrTouchingStopsAGlide) {
    scroll->SetMovementType(MovementType::Unrestricted);
    DragBy({140, 50}, {-60, 0}, 6);
    scroll->SetVelocity({});
    float stopped = Position().x;
    Frames(3);
    EXPECT_EQ(Position().x, stopped);

    DragBy({140, 50}, {-60, 0}, 6);
    ASSERT_NE(scroll->Velocity(), Vector2{});
    MouseDown({100, 50});
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

// The scroll range is the content's size less the viewport's, 200 across and 100 up, and positions
// run from 0 down to minus that. So vertical 1 is y -100, horizontal 0.5 is x -100, and (-50, -25)
// is a quarter of both.
TEST_F(ScrollRectTest, NormalizedPositionsPlaceTheContentBetweenItsEdges) {
    EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 0));
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Position().y, -100, 1e-3f) << "the top edge at the viewport's top";
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(Position().x, -100, 1e-3f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    content->SetAnchoredPosition({-50, -25});
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportSnapsToItsPivotEdge) {
    content->SetSizeDelta({60, 30});
    scroll->SetMovementType(MovementType::Clamped);
    // Content of 60 × 30 fits inside 100 × 50, so there is no range to scroll in and the next
    // frame brings it back from (25, 10) to the corner.
    content->SetAnchoredPosition({25, 10});
    Frame();
    EXPECT_NEAR(Position().x, 0, 1e-3f) << "the pivot is at the lower-left corner";
    EXPECT_NEAR(Position().y, 0, 1e-3f);
    EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, TheValueChangedEventTellsTheNewNormalizedPositionOncePerChange) {
    std::vector<Vector2> told;
    scroll->OnValueChanged().Add([&](Vector2 position) { told.push_back(position); });
    Frames(3);
    EXPECT_TRUE(told.empty()) << "nothing moved";
    scroll->SetHorizontalNormalizedPosition(1);
    // The second frame shows that an unchanged position is not told again.
    Frames(2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NEAR(told[0].x, 1, 1e-4f);
    EXPECT_NEAR(told[0].y, 0, 1e-4f);
}

TEST_F(ScrollRectTest, OtherHandlersOnTheScrollViewsNodeHearTheDragToo) {
    scroll->SetInertia(false);
    // The recorder sits on the same node as the scroll view; the final position shows that the
    // view got the drag as well.
    Record<Draggable>(viewportNode);
    DragBy({140, 50}, {-20, 0}, 1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Viewport begin-drag");
    EXPECT_EQ(journal.back(), "Viewport end-drag");
    EXPECT_NEAR(Position().x, -20, 1e-3f);
}

}  // namespace
}  // namespace Engine::PointerTest

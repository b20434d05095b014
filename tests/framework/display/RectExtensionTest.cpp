// The authoring aids on interface rectangles and the plain-rectangle helpers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectExtension.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using namespace Framework::Display;

// Checks how anchors, pivots, size deltas and edge offsets are set and read on an interface
// rectangle, and the edge, corner and union arithmetic of plain rectangles. SetUp builds a 400 ×
// 300 canvas with one child that is stretched on x but fixed on y, so a single call can show how
// both kinds of axis behave. The tests call a helper and compare the stored values or world
// rectangles with numbers worked out by hand. The enum and plain-rectangle tests need no scene and
// run without the fixture.
class RectExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Node* canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<RectTransform>();
        canvas->SetSizeDelta({400, 300});
        // Stretched on x over 0.25..0.75 of the parent, fixed on y.
        rect = scene.CreateNode("Rect", canvasNode)->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.25f, 0.5f});
        rect->SetAnchorMax({0.75f, 0.5f});
        // On a stretched axis the size delta is added to the anchor span, so -40 means 40 narrower
        // than 0.5 × 400 = 200. On y the anchors coincide and 60 is the height itself.
        rect->SetSizeDelta({-40, 60});
        rect->SetAnchoredPosition({7, -3});
    }

    Engine::Scene scene;
    RectTransform* canvas = nullptr;
    RectTransform* rect = nullptr;
};

// One pair of arguments with the values it must leave behind. NA expects the fixture's own anchors
// and size delta back on that axis, a fixed position expects the measured size as the new size
// delta, and STRETCH expects 0.
struct AnchorCase {
    const char* name;
    XAnchorArgs x;
    YAnchorArgs y;
    Vector2 anchorMin, anchorMax, sizeDelta;
};

class AnchorTest : public RectExtensionTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, AnchorsEachAxisAndKeepsTheSizeUnlessStretched) {
    const AnchorCase& c = GetParam();
    const Vector2 anchored = rect->AnchoredPosition();
    // The measured size has to come from the old anchors: -40 means 160 only over the 200-wide
    // span, so for LEFT the width must be known before both x anchors go to 0.
    RectExtension::Anchor(*rect, c.x, c.y);
    EXPECT_EQ(rect->AnchorMin(), c.anchorMin);
    EXPECT_EQ(rect->AnchorMax(), c.anchorMax);
    EXPECT_EQ(rect->SizeDelta(), c.sizeDelta);
    // The number stays while its reference moves: after LEFT the 7 counts from the parent's left
    // edge, so the rectangle itself may shift.
    EXPECT_EQ(rect->AnchoredPosition(), anchored);
}

// The rectangle is 200 - 40 = 160 wide and 60 high.
INSTANTIATE_TEST_SUITE_P(
    Args, AnchorTest,
    ::testing::Values(
        AnchorCase{"LeftTop", XAnchorArgs::LEFT, YAnchorArgs::TOP, {0, 1}, {0, 1}, {160, 60}},
        AnchorCase{
            "MiddleMiddle", XAnchorArgs::MIDDLE, YAnchorArgs::MIDDLE, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 60}},
        AnchorCase{"RightBottom", XAnchorArgs::RIGHT, YAnchorArgs::BOTTOM, {1, 0}, {1, 0}, {160, 60}},
        AnchorCase{"StretchBoth", XAnchorArgs::STRETCH, YAnchorArgs::STRETCH, {0, 0}, {1, 1}, {0, 0}},
        AnchorCase{"StretchYOnly", XAnchorArgs::NA, YAnchorArgs::STRETCH, {0.25f, 0}, {0.75f, 1}, {-40, 0}},
        AnchorCase{"NeitherAxis", XAnchorArgs::NA, YAnchorArgs::NA, {0.25f, 0.5f}, {0.75f, 0.5f}, {-40, 60}},
        AnchorCase{"LeftThenStretchY", XAnchorArgs::LEFT, YAnchorArgs::STRETCH, {0, 0}, {0, 1}, {160, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the numbers, not just the order. Anchors begin with NA at 0 while pivots begin with a
// position, so TOP is 1 as an anchor but 0 as a pivot, and one kind can't be cast to the other.
TEST(RectExtensionEnumsTest, AnchorValuesAreNaThenThePositionsThenStretch) {
    EXPECT_EQ(static_cast<int>(XAnchorArgs::NA), 0);
    EXPECT_EQ(static_cast<int>(XAnchorArgs::LEFT), 1);
    EXPECT_EQ(static_cast<int>(XAnchorArgs::RIGHT), 3);
    EXPECT_EQ(static_cast<int>(XAnchorArgs::STRETCH), 4);
    EXPECT_EQ(static_cast<int>(YAnchorArgs::TOP), 1);
    EXPECT_EQ(static_cast<int>(YAnchorArgs::BOTTOM), 3);
    EXPECT_EQ(static_cast<int>(XPivotArgs::RIGHT), 2);
    EXPECT_EQ(static_cast<int>(YPivotArgs::TOP), 0);
    // Content names them as written.
    const auto& entries = Engine::TypeOf<YAnchorArgs>().EnumEntries();
    // Stops the test here on a shorter list, because entries[4] is read next.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4].name, "STRETCH");
    EXPECT_EQ(entries[4].value, 4);
}

struct PivotCase {
    XPivotArgs x;
    YPivotArgs y;
    Vector2 pivot;
};

TEST_F(RectExtensionTest, PivotMapsEachSideToItsCoordinate) {
    const PivotCase cases[] = {{XPivotArgs::LEFT, YPivotArgs::TOP, {0, 1}},
                               {XPivotArgs::MIDDLE, YPivotArgs::MIDDLE, {0.5f, 0.5f}},
                               {XPivotArgs::RIGHT, YPivotArgs::BOTTOM, {1, 0}}};
    for (const PivotCase& c : cases) {
        RectExtension::Pivot(*rect, c.x, c.y);
        EXPECT_EQ(rect->Pivot(), c.pivot);
    }
    // The loop leaves the pivot at (1, 0). LEFT must change x alone to reach (0, 0), and TOP then
    // y alone to reach (0, 1).
    RectExtension::PivotX(*rect, XPivotArgs::LEFT);
    EXPECT_EQ(rect->Pivot(), Vector2(0, 0));
    RectExtension::PivotY(*rect, YPivotArgs::TOP);
    EXPECT_EQ(rect->Pivot(), Vector2(0, 1));
}

TEST_F(RectExtensionTest, SetSizeDeltaFreezesTheCurrentWidthAndHeight) {
    // Without a size argument the helper measures the rectangle: x goes from -40 to 200 - 40 =
    // 160, while y already held its height of 60.
    RectExtension::SetSizeDelta(*rect);
    EXPECT_EQ(rect->SizeDelta(), Vector2(160, 60));
}

TEST_F(RectExtensionTest, EdgeOffsetsAreReadRawAndSetOneCoordinateEach) {
    // Pivot in the middle: the offsets are the anchored position ∓ half the size delta.
    EXPECT_FLOAT_EQ(RectExtension::GetLeft(*rect), 7 + 20);
    // Raw means the sign is kept: -13 is an edge lying 13 inside its anchor.
    // RectTransformExtension's insets turn that sign round.
    EXPECT_FLOAT_EQ(RectExtension::GetRight(*rect), 7 - 20);
    EXPECT_FLOAT_EQ(RectExtension::GetBottom(*rect), -3 - 30);
    EXPECT_FLOAT_EQ(RectExtension::GetTop(*rect), -3 + 30);
    // Writes the left offset only; the right one stays at -13. The call for top and bottom
    // likewise writes only the top.
    RectExtension::SetLeftRight(*rect, 5);
    EXPECT_EQ(rect->OffsetMin(), Vector2(5, -33));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-13, 27));
    RectExtension::SetTopBottom(*rect, 40);
    EXPECT_EQ(rect->OffsetMin(), Vector2(5, -33));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-13, 40));
}

TEST_F(RectExtensionTest, WorldRectsPlaceTheSizeByThePivot) {
    canvas->GetNode()->SetPosition({1000, 500, 0});
    rect->SetPivot({0, 1});  // keeps the anchored position: the node moves
    // Read after SetPivot, because the expected rectangles count from the moved node, which sits
    // at the pivot.
    const Engine::Vector3 at = rect->GetNode()->Position();
    EXPECT_EQ(RectExtension::ToWorldRect(*rect), Rect(at.x, at.y - 60, 160, 60));
    // The extra size is added before the pivot is applied. With the pivot at the top left the
    // growth goes right and down: 170 × 80, with the lower edge at 80 below the node.
    EXPECT_EQ(RectExtension::ToWorldRect(*rect, Vector2(10, 20)), Rect(at.x, at.y - 80, 170, 80));
    // Taller than a 40-high viewport by 20: moved up by that much.
    RectTransform* viewport = scene.CreateNode("Viewport", canvas->GetNode())->AddComponent<RectTransform>();
    viewport->SetSizeDelta({160, 40});
    EXPECT_EQ(RectExtension::ToWorldRect(*rect, *viewport), Rect(at.x, at.y - 40, 160, 60));
}

TEST_F(RectExtensionTest, WorldPositionedRectBoundsTheTurnedAndScaledCorners) {
    RectTransform* box = scene.CreateNode("Box", canvas->GetNode())->AddComponent<RectTransform>();
    box->SetSizeDelta({100, 40});
    box->SetAnchoredPosition({10, 20});
    box->GetNode()->SetLocalScale({2, 2, 1});
    // The scale doubles 100 × 40 to 200 × 80 around the centred pivot at (10, 20), which puts the
    // lower-left corner at (-90, -20).
    EXPECT_EQ(RectExtension::GetWorldPositionedRect(*box), Rect(10 - 100, 20 - 40, 200, 80));
    box->GetNode()->SetLocalEulerAngles({0, 0, 90});
    const Rect turned = RectExtension::GetWorldPositionedRect(*box);
    // A quarter turn swaps the two extents. The tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR(turned.x, 10 - 40, 1e-3f);
    EXPECT_NEAR(turned.y, 20 - 100, 1e-3f);
    EXPECT_NEAR(turned.width, 80, 1e-3f);
    EXPECT_NEAR(turned.height, 200, 1e-3f);
}

TEST(RectHelpersTest, EdgesCornersAndUnionOfPlainRectangles) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(RectExtension::Left(r), 10);
    EXPECT_EQ(RectExtension::Right(r), 40);
    EXPECT_EQ(RectExtension::Bottom(r), 20);
    // The y axis points up, so the top is y + height = 20 + 40.
    EXPECT_EQ(RectExtension::Top(r), 60);
    EXPECT_EQ(RectExtension::BottomLeft(r), Vector2(10, 20));
    EXPECT_EQ(RectExtension::BottomRight(r), Vector2(40, 20));
    EXPECT_EQ(RectExtension::TopLeft(r), Vector2(10, 60));
    EXPECT_EQ(RectExtension::TopRight(r), Vector2(40, 60));
    const struct {
        Rect a, b, both;
    } unions[] = {
        {Rect(0, 0, 10, 10), Rect(20, 30, 5, 5), Rect(0, 0, 25, 35)},    // apart
        {Rect(0, 0, 10, 10), Rect(2, 2, 3, 3), Rect(0, 0, 10, 10)},      // inside
        {Rect(-5, 4, 10, 2), Rect(0, -6, 2, 20), Rect(-5, -6, 10, 20)},  // crossing
    };
    // Both orders must agree. The crossing pair covers x from -5 to 5 and y from -6 to 14, hence
    // 10 × 20.
    for (const auto& u : unions) {
        EXPECT_EQ(RectExtension::Union(u.a, u.b), u.both);
        EXPECT_EQ(RectExtension::Union(u.b, u.a), u.both);
    }
}

}  // namespace

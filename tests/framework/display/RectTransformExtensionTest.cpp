// The single-value accessors on interface rectangles and the overlap test.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Math3D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectExtension.h"
#include "framework/display/RectTransformExtension.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Framework::Display::RectExtension;
using X = Framework::Display::RectTransformExtension;

// Checks the accessors that read or write single numbers of an interface rectangle, its
// pivot-corrected world position, and whether two rectangles overlap. SetUp gives the rectangle
// separated anchors, an off-centre pivot and ten different stored values, so a setter that touches
// the wrong number shows up. Components() and Edges() turn the rectangle into arrays; the accessor
// tests copy such an array, change the one entry named by the case, call the setter through its
// function pointer and compare the whole array. The position and overlap tests build their own
// boxes under the same canvas.
class RectTransformExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Node* canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<RectTransform>();
        canvas->SetSizeDelta({400, 300});
        // Stretched over the parent's middle: its anchor box spans ±120 on both axes.
        rect = scene.CreateNode("Rect", canvasNode)->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.2f, 0.1f});
        // The spans are 0.6 × 400 = 240 and 0.8 × 300 = 240, both centred on 0.5, which gives the
        // ±120 that the inset test relies on.
        rect->SetAnchorMax({0.8f, 0.9f});
        rect->SetPivot({0.3f, 0.6f});
        rect->SetAnchoredPosition({5, -8});
        // Added to the 240 × 240 anchor box, this makes the rectangle 220 × 210.
        rect->SetSizeDelta({-20, -30});
    }
    // Every stored component, in a fixed order.
    std::array<float, 10> Components() const {
        const Vector2 a = rect->AnchoredPosition(), s = rect->SizeDelta(), min = rect->AnchorMin(),
                      max = rect->AnchorMax(), p = rect->Pivot();
        // The order is tied to the index column of the accessor table, from 0 for anchored x to 9
        // for pivot y. Changing one means changing the other.
        return {a.x, a.y, s.x, s.y, min.x, min.y, max.x, max.y, p.x, p.y};
    }
    // Left, right, bottom and top edges in the parent's space.
    std::array<float, 4> Edges() const {
        // GetRect counts from the pivot, and the node's local position is the pivot in the
        // parent's space, so their sum gives the edges. On x the pivot lies at -120 + 0.3 × 240 +
        // 5 = -43 and xMin is -0.3 × 220 = -66, so the left edge is at -109, 11 inside the anchor
        // box.
        const Engine::Rect area = rect->GetRect();
        const Vector3 at = rect->GetNode()->LocalPosition();
        return {at.x + area.xMin(), at.x + area.xMax(), at.y + area.yMin(), at.y + area.yMax()};
    }

    Engine::Scene scene;
    RectTransform* canvas = nullptr;
    RectTransform* rect = nullptr;
};

// A getter and setter pair held as plain function pointers, so one test body serves all ten
// numbers.
struct ComponentCase {
    const char* name;
    float (*get)(const RectTransform&);
    void (*set)(RectTransform&, float);
    size_t component;  // index in Components()
};

class ComponentAccessorTest : public RectTransformExtensionTest,
                              public ::testing::WithParamInterface<ComponentCase> {};

TEST_P(ComponentAccessorTest, TheSetterChangesOnlyItsComponent) {
    const ComponentCase& c = GetParam();
    std::array<float, 10> expected = Components();
    EXPECT_FLOAT_EQ(c.get(*rect), expected[c.component]);
    // 0.45 differs from each value of the fixture and lies between its lower and upper anchors, so
    // writing it to either anchor doesn't turn the pair round.
    c.set(*rect, 0.45f);
    expected[c.component] = 0.45f;
    const std::array<float, 10> actual = Components();
    // Compares all ten, not just the changed one: a pivot setter that corrected the anchored
    // position to hold the rectangle still would fail here.
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "component " << i;
    EXPECT_FLOAT_EQ(c.get(*rect), 0.45f);
}

INSTANTIATE_TEST_SUITE_P(Accessors, ComponentAccessorTest,
                         ::testing::Values(ComponentCase{"AnchoredX", X::GetAnchoredX, X::SetAnchoredX, 0},
                                           ComponentCase{"AnchoredY", X::GetAnchoredY, X::SetAnchoredY, 1},
                                           ComponentCase{"SizeWidth", X::GetSizeWidth, X::SetSizeWidth, 2},
                                           ComponentCase{"SizeHeight", X::GetSizeHeight, X::SetSizeHeight, 3},
                                           ComponentCase{"AnchorMinX", X::GetAnchorMinX, X::SetAnchorMinX, 4},
                                           ComponentCase{"AnchorMinY", X::GetAnchorMinY, X::SetAnchorMinY, 5},
                                           ComponentCase{"AnchorMaxX", X::GetAnchorMaxX, X::SetAnchorMaxX, 6},
                                           ComponentCase{"AnchorMaxY", X::GetAnchorMaxY, X::SetAnchorMaxY, 7},
                                           ComponentCase{"PivotX", X::GetPivotX, X::SetPivotX, 8},
                                           ComponentCase{"PivotY", X::GetPivotY, X::SetPivotY, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformExtensionTest, PairAccessorsReadAndWriteBothValues) {
    EXPECT_EQ(X::GetAnchored(*rect), Vector2(5, -8));
    EXPECT_EQ(X::GetSize(*rect), Vector2(-20, -30));
    X::SetAnchored(*rect, 1, 2);
    X::SetSize(*rect, 30, 40);  // the size delta, not the stretched rectangle's width
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(1, 2));
    EXPECT_EQ(rect->SizeDelta(), Vector2(30, 40));
    EXPECT_FLOAT_EQ(rect->GetRect().width, 240 + 30);
}

// An inset grows inwards on all four sides, so right and top are the negated offsets: an
// upper-right offset of (-9, -20) reads as 9 and 20.
struct InsetCase {
    const char* name;
    float (*get)(const RectTransform&);
    void (*set)(RectTransform&, float);
    size_t edge;     // index in Edges()
    float inward;    // +1 when a larger inset moves the edge towards +x or +y
    float authored;  // the inset of the rectangle the fixture builds
};

class InsetAccessorTest : public RectTransformExtensionTest,
                          public ::testing::WithParamInterface<InsetCase> {};

TEST_P(InsetAccessorTest, AnInsetMovesOnlyItsEdgeInwardsFromItsAnchor) {
    const InsetCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.get(*rect), c.authored);
    for (float inset : {25.0f, -10.0f}) {
        // Read again on each pass, because the second inset starts from the edges that the first
        // one left.
        std::array<float, 4> expected = Edges();
        // Holding the opposite edge still takes two changes, since the pivot is off-centre.
        // Setting left from 11 to 25 turns the x size delta from -20 into -34 and the anchored x
        // from 5 into 25 - 0.3 × 34 = 14.8. The negative inset puts the edge outside the anchor
        // box.
        c.set(*rect, inset);
        // Each anchor-box edge lies 120 from the parent's centre.
        expected[c.edge] = c.inward * (-120 + inset);
        const std::array<float, 4> actual = Edges();
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "edge " << i;
        EXPECT_FLOAT_EQ(c.get(*rect), inset);
    }
}

// Offsets of the fixture: lower-left (11, 10), upper-right (-9, -20).
INSTANTIATE_TEST_SUITE_P(Insets, InsetAccessorTest,
                         ::testing::Values(InsetCase{"Left", X::GetRectLeft, X::SetRectLeft, 0, 1, 11},
                                           InsetCase{"Right", X::GetRectRight, X::SetRectRight, 1, -1, 9},
                                           InsetCase{"Bottom", X::GetRectBottom, X::SetRectBottom, 2, 1, 10},
                                           InsetCase{"Top", X::GetRectTop, X::SetRectTop, 3, -1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformExtensionTest, PositionWithPivotOffsetIsTheWorldCentreOfAnUnscaledRectangle) {
    canvas->GetNode()->SetPosition({1000, 500, 3});
    RectTransform* box = scene.CreateNode("Box", canvas->GetNode())->AddComponent<RectTransform>();
    box->SetSizeDelta({100, 40});
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({10, 20});
    // The pivot is at (1010, 520) in the world. From the top-left corner the centre is half the
    // width to the right and half the height down, and z is passed through.
    EXPECT_EQ(X::GetPositionWithPivotOffset(*box), Vector3(1000 + 10 + 50, 500 + 20 - 20, 3));
    // A second route to the same point, through the bounding rectangle of the corners.
    EXPECT_EQ(X::GetPositionWithPivotOffset(*box).XY(), RectExtension::GetWorldPositionedRect(*box).Center());
}

// Box A stays at the canvas centre and only it can be turned; B is moved but not turned.
struct OverlapCase {
    const char* name;
    Vector2 sizeA;
    float angleA;  // degrees about z
    Vector2 positionB;
    Vector2 sizeB;
    bool overlaps;
};

class OverlapsTest : public RectTransformExtensionTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapsTest, BoxesOverlapOnlyWhenTheyShareAnArea) {
    const OverlapCase& c = GetParam();
    RectTransform* a = scene.CreateNode("A", canvas->GetNode())->AddComponent<RectTransform>();
    a->SetSizeDelta(c.sizeA);
    a->GetNode()->SetLocalEulerAngles({0, 0, c.angleA});
    RectTransform* b = scene.CreateNode("B", canvas->GetNode())->AddComponent<RectTransform>();
    b->SetSizeDelta(c.sizeB);
    b->SetAnchoredPosition(c.positionB);
    // Touching isn't overlapping: two 100-wide boxes with centres 100 apart only meet at x = 50,
    // while 99 apart they share a strip 1 wide. Turned by 45°, A reaches 70.7, so B's left edge is
    // passed at 120 - 50 = 70 but not at 125 - 50 = 75.
    EXPECT_EQ(X::Overlaps(*a, *b), c.overlaps);
    // The answer must not depend on which box is asked, even when only one of them is turned.
    EXPECT_EQ(X::Overlaps(*b, *a), c.overlaps);
}

// A 100 × 100 box turned by 45° reaches 70.7 from its centre along each axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapsTest,
    ::testing::Values(OverlapCase{"Apart", {100, 100}, 0, {200, 0}, {100, 100}, false},
                      OverlapCase{"TouchingAlongAnEdge", {100, 100}, 0, {100, 0}, {100, 100}, false},
                      OverlapCase{"TouchingAlongTheTopEdge", {100, 100}, 0, {20, 75}, {40, 50}, false},
                      OverlapCase{"TouchingAtACorner", {100, 100}, 0, {100, 100}, {100, 100}, false},
                      OverlapCase{"SharingAThinStrip", {100, 100}, 0, {99, 0}, {100, 100}, true},
                      OverlapCase{"Crossing", {200, 20}, 0, {0, 0}, {20, 200}, true},
                      OverlapCase{"Inside", {100, 100}, 0, {10, -10}, {20, 20}, true},
                      OverlapCase{"AboveWithTheSameColumns", {100, 100}, 0, {0, 160}, {100, 100}, false},
                      OverlapCase{"RotatedReachesFurther", {100, 100}, 45, {120, 0}, {100, 100}, true},
                      OverlapCase{"RotatedStillApart", {100, 100}, 45, {125, 0}, {100, 100}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

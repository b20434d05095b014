/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a node's
 * position and a rectangle, and that these stay in step when a value, the node or the parent
 * changes. The fixture supplies the canvas, AddRect hangs rectangles under it, and the expected
 * numbers are worked out from the canvas's edges. Placement is read straight after a change, with
 * no layout pass in between, so a change has to reach the node and its children at once. The last
 * group compares two ways of filling a rectangle with each other: the template reader and the
 * field table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using UiTest::AddRect;
using UiTest::ExpectNear;
using UiTest::RectLayout;

// The canvas rectangle is 200 × 100 with its pivot in the middle, and one
// canvas unit is one screen pixel with (0, 0) at the screen's bottom-left.
struct PlacementCase {
    const char* name;
    // In order: minimum anchor, maximum anchor, pivot, anchored position, size delta.
    RectLayout layout;
    // Where the child's pivot lies, measured from the canvas's pivot, which is the middle of the
    // screen.
    Vector2 localPosition;
    // Position and size measured from the child's own pivot, so a pivot in the top-right corner
    // gives a negative x and y.
    Rect rect;
    Vector2 worldBottomLeft;
    bool stretchesHorizontally;
    bool stretchesVertically;
    // Distance of the rectangle's bottom-left corner from the minimum anchor point; offsetMax is
    // the same for the top-right corner and the maximum anchor point.
    Vector2 offsetMin;
    Vector2 offsetMax;
};

class RectPlacementTest : public UiTest::UiSceneTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacementTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const PlacementCase& c = GetParam();
    RectTransform* rect = AddRect(CanvasNode(), "Child", c.layout);
    ExpectNear(rect->GetNode()->LocalPosition().XY(), c.localPosition);
    ExpectNear(rect->GetRect(), c.rect);
    ExpectNear(rect->WorldCorners()[0].XY(), c.worldBottomLeft);
    // Corner 0 is the bottom left and corner 2 the top right. Adding the plain size is enough
    // because nothing here is turned or scaled.
    ExpectNear(rect->WorldCorners()[2].XY(), c.worldBottomLeft + c.rect.Size());
    EXPECT_EQ(rect->StretchesHorizontally(), c.stretchesHorizontally);
    EXPECT_EQ(rect->StretchesVertically(), c.stretchesVertically);
    ExpectNear(rect->OffsetMin(), c.offsetMin);
    ExpectNear(rect->OffsetMax(), c.offsetMax);
}

// Worked for the top-right corner case: the anchor lies (100, 50) from the canvas's middle, and
// (-5, -5) more gives the local position (95, 45). The pivot is the far corner, so the rectangle
// starts at (-20, -10) from it, in the world at (100 + 95 - 20, 50 + 45 - 10) = (175, 85). Worked
// for the case stretched across only: the width is 200 - 10 = 190, while the anchors coincide
// vertically, so the height is the size delta's 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacementTest,
    testing::Values(
        PlacementCase{
            "Centred", {}, {0, 0}, {-50, -50, 100, 100}, {50, 0}, false, false, {-50, -50}, {50, 50}},
        PlacementCase{"BottomLeftCorner",
                      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}},
                      {-90, -30},
                      {0, 0, 30, 40},
                      {10, 20},
                      false,
                      false,
                      {10, 20},
                      {40, 60}},
        PlacementCase{"TopRightCornerWithItsPivotThere",
                      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}},
                      {95, 45},
                      {-20, -10, 20, 10},
                      {175, 85},
                      false,
                      false,
                      {-25, -15},
                      {-5, -5}},
        PlacementCase{"StretchedWithAMargin",
                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
                      {0, 0},
                      {-90, -45, 180, 90},
                      {10, 5},
                      true,
                      true,
                      {10, 5},
                      {-10, -5}},
        PlacementCase{"StretchedAcrossOnly",
                      {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {-10, 30}},
                      {-95, 0},
                      {0, -15, 190, 30},
                      {5, 35},
                      true,
                      false,
                      {5, -15},
                      {-5, 15}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

class RectTransformTest : public UiTest::UiSceneTest {};

TEST_F(RectTransformTest, SettingThePivotOrAnchorsKeepsAnchoredPositionAndSizeDelta) {
    RectTransform* rect = AddRect(CanvasNode(), "Child", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}});
    // Nothing is compensated: the anchored position stays (10, 20) but now speaks of the top-right
    // corner.
    rect->SetPivot({1, 1});
    ExpectNear(rect->AnchoredPosition(), {10, 20});
    ExpectNear(rect->SizeDelta(), {30, 40});
    // The pivot (now the top-right corner) sits at the same place, so the rectangle moved.
    ExpectNear(rect->WorldCorners()[2].XY(), {10, 20});
    // Between these two calls the minimum anchor lies beyond the maximum one. Once both are (1, 1)
    // the reference point is the canvas corner (200, 100), and (10, 20) more gives (210, 120).
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    ExpectNear(rect->AnchoredPosition(), {10, 20});
    ExpectNear(rect->WorldCorners()[2].XY(), {210, 120});
}

TEST_F(RectTransformTest, SettingEdgeOffsetsMovesOnlyThatEdge) {
    // The pivot is off centre on purpose, and differently on each axis, so a setter that ignored
    // it or swapped the axes would move the opposite edge.
    RectTransform* rect = AddRect(CanvasNode(), "Child", {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}});
    // Keeping the top-right corner still takes a change to both stored values: the size delta
    // becomes (-10, -20) and the anchored position (10 - 0.25 × 10, 20 - 0.75 × 20) = (7.5, 5).
    rect->SetOffsetMin({10, 20});
    ExpectNear(rect->WorldCorners()[0].XY(), {10, 20});
    ExpectNear(rect->WorldCorners()[2].XY(), {200, 100});
    rect->SetOffsetMax({-30, -5});
    ExpectNear(rect->WorldCorners()[0].XY(), {10, 20});
    ExpectNear(rect->WorldCorners()[2].XY(), {170, 95});
    ExpectNear(rect->OffsetMin(), {10, 20});
    ExpectNear(rect->OffsetMax(), {-30, -5});
}

TEST_F(RectTransformTest, SetSizeKeepsTheAnchors) {
    // The anchors span the canvas's width but coincide vertically, so the same call has to work
    // out the size delta differently on the two axes: 50 - 200 = -150 across, and plainly 20
    // upwards.
    RectTransform* rect = AddRect(CanvasNode(), "Child", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 10}});
    rect->SetSize(RectAxis::Horizontal, 50);
    rect->SetSize(RectAxis::Vertical, 20);
    ExpectNear(rect->Size(), {50, 20});
    ExpectNear(rect->SizeDelta(), {-150, 20});
    ExpectNear(rect->AnchorMax(), {1, 0});
}

struct SizeListener : public Component, public IRectSizeListener {
    ENGINE_TYPE(SizeListener, Component, IRectSizeListener)
public:
    // Reads the size inside the callback, so the recorded value shows that the rectangle already
    // had its new size when the listener was told.
    void OnRectSizeChanged() override { sizes.push_back(GetComponent<RectTransform>()->Size()); }
    std::vector<Vector2> sizes;
};

TEST_F(RectTransformTest, AParentResizeReachesTheChildrenAtOnce) {
    RectTransform* panel = AddRect(CanvasNode(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* stretched =
        AddRect(panel->GetNode(), "Stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}});
    RectTransform* corner = AddRect(panel->GetNode(), "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    // Listener and handlers are attached after the rectangles are placed, so they count only what
    // the panel's resize causes.
    auto* listener = stretched->GetNode()->AddComponent<SizeListener>();
    int stretchedEvents = 0, cornerEvents = 0;
    stretched->RectSizeChanged().Add([&] { ++stretchedEvents; });
    corner->RectSizeChanged().Add([&] { ++cornerEvents; });

    // The panel now runs from (50, 25) to (150, 75). The stretched child follows with 100 - 10 by
    // 50 - 10, and the corner child's pivot lands on (150, 75) with its size unchanged.
    panel->SetSizeDelta({-100, -50});  // the panel becomes 100 × 50, centred

    ExpectNear(stretched->Size(), {90, 40});
    EXPECT_EQ(stretchedEvents, 1);
    ASSERT_EQ(listener->sizes.size(), 1u);
    ExpectNear(listener->sizes[0], {90, 40});
    EXPECT_EQ(cornerEvents, 0) << "a fixed-size child only moves";
    ExpectNear(corner->GetNode()->Position().XY(), {150, 75});
    ExpectNear(corner->AnchoredPosition(), {0, 0});

    panel->SetSizeDelta({-100, -50});
    EXPECT_EQ(stretchedEvents, 1) << "an equal value notifies nobody";
}

TEST_F(RectTransformTest, AnimatedFieldsPlaceTheNodeAndResizeTheChildrenAtOnce) {
    RectTransform* panel = AddRect(CanvasNode(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* corner = AddRect(panel->GetNode(), "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    const FieldTable& table = TableOf<RectTransform>();

    // Goes through the field table by path, as an animation would, instead of through the setter.
    // The anchor is the panel's corner (200, 100), so x becomes 180.
    ASSERT_TRUE(table.SetFloat(corner, "anchoredPosition.x", -20));
    ExpectNear(corner->GetNode()->Position().XY(), {180, 100});  // placed before any layout pass
    // The panel shrinks to 100 wide about its middle, which brings its right edge to 150 and the
    // corner child to 150 - 20 = 130. The anchored -20 stays as it was.
    ASSERT_TRUE(table.SetFloat(panel, "sizeDelta.x", -100));

    ExpectNear(corner->AnchoredPosition(), {-20, 0});
    ExpectNear(corner->GetNode()->Position().XY(), {130, 100});
    float width = 0;
    ASSERT_TRUE(table.GetFloat(panel, "sizeDelta.x", width));
    EXPECT_EQ(width, -100);
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPositionWhichThenFollowsTheParent) {
    RectTransform* panel = AddRect(CanvasNode(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* child =
        AddRect(panel->GetNode(), "Child", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-10, 10}, {10, 10}});
    // The child's anchor is the panel's bottom-right corner at (200, 0), so this position reads
    // back as (150 - 200, 40 - 0) = (-50, 40).
    child->GetNode()->SetPosition({150, 40, 0});  // as a tween would
    ExpectNear(child->AnchoredPosition(), {-50, 40});
    // The move must have been taken over by now: placing the child from its earlier anchored (-10,
    // 10) would put it at (140, 10) rather than (100, 40).
    panel->SetSizeDelta({-100, 0});  // the right edge moves 50 to the left
    ExpectNear(child->AnchoredPosition(), {-50, 40});
    ExpectNear(child->GetNode()->Position().XY(), {100, 40});
}

// One axis set: the other keeps its value, a move made to the node included.
TEST_F(RectTransformTest, SettingOneAnchoredAxisKeepsTheOtherAndAdoptsAMove) {
    struct AxisCase {
        RectAxis axis;
        Vector2 anchored;
        // The position after the panel has shrunk. Before that the anchor lies 50 further right,
        // hence the Vector2(50, 0) added in the first check.
        Vector2 world;
    };
    for (const AxisCase& c : {AxisCase{RectAxis::Horizontal, {-30, 40}, {120, 40}},
                              AxisCase{RectAxis::Vertical, {-50, -30}, {100, -30}}}) {
        SCOPED_TRACE(c.axis == RectAxis::Horizontal ? "horizontal" : "vertical");
        RectTransform* panel = AddRect(CanvasNode(), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        RectTransform* child =
            AddRect(panel->GetNode(), "Child", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-10, 10}, {10, 10}});
        child->GetNode()->SetPosition({150, 40, 0});  // as a tween would: anchored (-50, 40)
        // Only one axis is given, so the other has to come from the node's present position.
        // Setting x to -30 must leave y at 40; the 10 the child was created with would mean that
        // the move was lost.
        child->SetAnchoredAxis(c.axis, -30);
        ExpectNear(child->AnchoredPosition(), c.anchored);
        ExpectNear(child->GetNode()->Position().XY(), c.world + Vector2(50, 0));
        panel->SetSizeDelta({-100, 0});  // the right edge moves 50 to the left
        ExpectNear(child->AnchoredPosition(), c.anchored);
        ExpectNear(child->GetNode()->Position().XY(), c.world);
        // Takes the child along, so the second case starts from an empty canvas again.
        DestroyImmediate(panel->GetNode());
    }
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlacementOrAnchoredValuesAsAsked) {
    // Left covers x from 0 to 100 and Right from 100 to 200, both over the canvas's full height,
    // so the item's anchor moves by exactly 100 when it changes parent.
    RectTransform* left = AddRect(CanvasNode(), "Left", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, 0}});
    RectTransform* right = AddRect(CanvasNode(), "Right", {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {100, 0}});
    RectTransform* item = AddRect(left->GetNode(), "Item", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});

    // The item stays at (10, 10) in the world while its anchor becomes Right's corner (100, 0), so
    // the anchored x must turn into 10 - 100 = -90.
    item->GetNode()->SetParent(right->GetNode(), KeepPlacement::World);
    ExpectNear(item->WorldCorners()[0].XY(), {10, 10});
    ExpectNear(item->AnchoredPosition(), {-90, 10});

    item->GetNode()->SetParent(left->GetNode(), KeepPlacement::Local);
    // Puts back the starting value, because the reparenting above rewrote the anchored position.
    item->SetAnchoredPosition({10, 10});
    // This time the anchored values win and the item jumps with its parent, to 100 + 10 = 110.
    item->GetNode()->SetParent(right->GetNode(), KeepPlacement::Local);
    ExpectNear(item->AnchoredPosition(), {10, 10});
    ExpectNear(item->WorldCorners()[0].XY(), {110, 10});
}

TEST_F(RectTransformTest, ChildrenChangedIsToldForAddRemoveAndReorder) {
    RectTransform* panel = AddRect(CanvasNode(), "Panel", {});
    int changes = 0;
    // Added before the children, so both additions are counted.
    panel->ChildrenChanged().Add([&] { ++changes; });
    Node* first = AddRect(panel->GetNode(), "First", {})->GetNode();
    AddRect(panel->GetNode(), "Second", {});
    EXPECT_EQ(changes, 2);
    // First stands before Second here, so this is a real change of order; it has to be told once,
    // not as a removal and an addition.
    first->SetAsLastSibling();
    EXPECT_EQ(changes, 3);
    first->SetParent(CanvasNode());
    EXPECT_EQ(changes, 4);
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoTheRectangleEvenWhenTurned) {
    // The pivot is the middle of the left edge and sits at the canvas's centre, so the bar covers
    // x 100 to 140 and y 45 to 55. After the quarter turn about that pivot it covers x 95 to 105
    // and y 50 to 90, which swaps the answers for the two points.
    RectTransform* rect =
        AddRect(CanvasNode(), "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {40, 10}});
    EXPECT_TRUE(rect->ContainsScreenPoint({135, 50}, nullptr));
    EXPECT_FALSE(rect->ContainsScreenPoint({100, 80}, nullptr));
    rect->GetNode()->SetLocalEulerAngles({0, 0, 90});  // now it points up from the centre
    EXPECT_FALSE(rect->ContainsScreenPoint({135, 50}, nullptr));
    EXPECT_TRUE(rect->ContainsScreenPoint({100, 80}, nullptr));
    Vector2 local;
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({100, 80}, nullptr, local));
    // The point is 30 above the pivot on screen, which is 30 along the turned bar and 0 across it.
    ExpectNear(local, {30, 0});
}

TEST_F(RectTransformTest, TemplatesPlaceInterfaceNodesFromTheirRectKey) {
    RegisterUiTypes();
    auto sceneTemplate = SceneTemplate::Parse(R"({"format": 1, "root": {
        "name": "Badge",
        "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-4, 6], "sizeDelta": [20, 10]}
    }})",
                                              "badge.json");
    Node* badge = Instantiate(*sceneTemplate, CanvasNode());
    auto* rect = badge->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The anchor (200, 0) plus (-4, 6) puts the bottom-right corner at (196, 6), and the width of
    // 20 reaches left from there to 176.
    ExpectNear(rect->WorldCorners()[0].XY(), {176, 6});
    ExpectNear(rect->WorldCorners()[2].XY(), {196, 16});
}

// The template reader fills a rectangle before it joins its node and places the
// node once; the result must be what setting the same values one by one on a
// rectangle already on its node gives: the same placement, and the same answer
// to whether the next size change is one (no earlier rectangle: not yet).
struct ReadRectCase {
    const char* name;
    // Spliced in directly before the "rect" key, so it is either empty or ends with a comma.
    const char* node;  // the item's node keys besides its rect
    const char* rect;  // the item's "rect" object
};

class ReadRectTest : public testing::TestWithParam<ReadRectCase> {};

TEST_P(ReadRectTest, AReadRectanglePlacesItsNodeAsItsSettersWould) {
    RegisterUiTypes();
    const ReadRectCase& c = GetParam();
    const std::string text = std::string(R"({"format": 1, "root": {"name": "Panel",
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 120]},
        "children": [{"name": "Item", )") +
                             c.node + R"("rect": )" + c.rect + "}]}}";
    auto sceneTemplate = SceneTemplate::Parse(text, "panel.json");
    // Looks at the template's own prototype instead of an instance, so what is compared is the
    // reader's direct result. The node belongs to the template, which has to stay alive until the
    // end.
    Node* item = sceneTemplate->Prototype().Child(0);
    auto* read = item->GetComponent<RectTransform>();
    ASSERT_NE(read, nullptr);

    // The same tree built in code, the values set through the field table on the placed rectangle.
    Node panel("Panel");
    panel.AddComponent<RectTransform>()->SetSizeDelta({300, 120});
    Node* reference = panel.AddChild(std::make_unique<Node>("Item"));
    // The empty "rect" after the fragment uses up its trailing comma and makes it a complete
    // object that can be parsed.
    const nlohmann::json nodeJson = nlohmann::json::parse(std::string("{") + c.node + R"("rect": {}})");
    if (nodeJson.contains("position")) {
        const auto& p = nodeJson["position"];
        // Set before the rectangle joins, because the rectangle has to meet a node that already
        // has a position, depth included.
        reference->SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    auto* set = reference->AddComponent<RectTransform>();
    ReadContext context;
    TableOf<RectTransform>().Read(set, nlohmann::json::parse(c.rect), context);

    // Compared exactly, without a tolerance: both ways should come to the very same numbers.
    EXPECT_EQ(item->LocalPosition(), reference->LocalPosition());
    EXPECT_EQ(read->GetRect(), set->GetRect());
    EXPECT_EQ(read->AnchoredPosition(), set->AnchoredPosition());
    EXPECT_EQ(read->SizeDelta(), set->SizeDelta());
    int readChanges = 0, setChanges = 0;
    // Declared after the counters that the handlers capture by reference, so it is destroyed
    // before them.
    ScopedConnections connections;
    connections += read->RectSizeChanged().Connect([&] { ++readChanges; });
    connections += set->RectSizeChanged().Connect([&] { ++setChanges; });
    // Adding (7, 3) is sure to be a real change of size. The two counts only have to agree;
    // neither is expected to have a particular value.
    read->SetSizeDelta(read->SizeDelta() + Vector2(7, 3));
    set->SetSizeDelta(set->SizeDelta() + Vector2(7, 3));
    EXPECT_EQ(readChanges, setChanges);
    EXPECT_EQ(item->LocalPosition(), reference->LocalPosition());
}

// The parent is 300 × 120. In the stretched case the item becomes 292 × 112 with its pivot on the
// panel's top-left corner, and in the corner case its pivot lies (150 - 4, -60 + 6) = (146, -54)
// from the panel's middle. The last two cases start from a node with a position of its own, whose
// depth of 5 is part of the comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRectTest,
    testing::Values(
        ReadRectCase{"Empty", "", "{}"},
        ReadRectCase{"DefaultsOnly", "", R"({"anchorMin": [0.5, 0.5], "pivot": [0.5, 0.5]})"},
        ReadRectCase{"AnchoredPositionOnly", "", R"({"anchoredPosition": [12, -7]})"},
        ReadRectCase{"SizeDeltaOnly", "", R"({"sizeDelta": [40, 10]})"},
        ReadRectCase{"Stretched", "",
                     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [-8, -8]})"},
        ReadRectCase{"CornerWithEveryValue", "",
                     R"({"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                         "anchoredPosition": [-4, 6], "sizeDelta": [20, 10]})"},
        ReadRectCase{"AfterAPositionWithDepth", R"("position": [30, 40, 5], )",
                     R"({"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [3, 4]})"},
        ReadRectCase{"APositionAndNoValues", R"("position": [30, 40, 5], )", "{}"}),
    [](const testing::TestParamInfo<ReadRectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine

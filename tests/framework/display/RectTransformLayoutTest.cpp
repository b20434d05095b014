// The stacking layout: rows, columns and wrapped grids, what makes it run, the
// climb to a parent layout and what it claims and releases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/RectTransformLayoutIgnore.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Framework::Display::DrivenRectProperty;
using Framework::Display::RectTransformLayout;
using LayoutType = RectTransformLayout::LayoutType;

// Exercises a layout that places a node's children in rows, columns or wrapped grids and fits its
// own size to them. Tests build nodes with AddLayout and AddChild, write the layout's fields
// directly, run scene.Frame() or ForceUpdate(), and read sizes and positions back. A dirty flag
// decides whether a frame does any work. A tracker records the properties the layout has claimed,
// which disabling releases, and a nested layout passes its resize up to its parent. Rebuild
// requests are kept statically across tests, so the fixture clears them before and after each one.
class RectTransformLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::LayoutRebuilder::Clear();
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
    }
    // Runs before the fixture's members are destroyed, so the requests are dropped while the scene
    // still exists.
    void TearDown() override { Engine::LayoutRebuilder::Clear(); }

    // A layout with an own rectangle of `size` (anchors together, so it sizes both axes).
    RectTransformLayout* AddLayout(Engine::Node* parent, LayoutType type, Vector2 size = {0, 0}) {
        Engine::Node* node = scene.CreateNode("Layout", parent);
        node->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* layout = node->AddComponent<RectTransformLayout>();
        // Written straight into the field; the placing is done by the frame or ForceUpdate that
        // the test runs next.
        layout->_layoutType = type;
        return layout;
    }
    // The child starts with both anchors at (0.5, 0.5), so its size delta is its size. SetPivot
    // keeps the anchored position, which therefore stays at (0, 0) for any pivot; the checks on
    // skipped children count on both.
    static RectTransform* AddChild(Engine::Node* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        Engine::Node* node = parent->CreateChild("Child");
        auto* rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        return rect;
    }
    // The result is used without a null check, so the component's node must already have a
    // rectangle.
    static RectTransform* RectOf(Engine::Component* component) {
        return component->GetNode()->GetComponent<RectTransform>();
    }

    Engine::Scene scene;
    Engine::Node* canvas = nullptr;
};

// How a child is kept out of the layout.
enum class Skip { No, Inactive, IgnoreList, IgnoreComponent };

struct ChildShape {
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    Skip skip = Skip::No;
};

// One arrangement: the layout's settings, its children, and the size and corners they must give.
// The corners are what pins the placing order, since sizes alone would also fit a reversed row.
struct GeometryCase {
    const char* name;
    LayoutType type;
    // The most children one group may hold, a group being a row of a wrapped column or a column of
    // a wrapped row. At 1 the layout is a plain stack.
    int32_t gridConstraint;
    // At 0 it sets no limit in these cases. At 100 a wrapped group closes with the child that
    // brings it to 100 or more: 40, 80, 120 ends a column after three children although ten would
    // be allowed.
    float sizeConstraint;
    // Used both inside a group and between groups: with 10, three 40-wide squares make a row of
    // 140, and the rows start 50 apart.
    float spacing;
    // The paddings apply only along the stacking direction. They lengthen a row or a column and
    // leave the other axis alone.
    float paddingStart;
    float paddingEnd;
    // Places the children from last to first. In a wrapped grid the grouping starts from the last
    // child too, so with seven children in threes it is the first child that ends up alone.
    bool invert;
    std::vector<ChildShape> children;
    Vector2 size;  // the layout's own size afterwards
    // Per placed child, by index: its lower-left corner from its anchor (a row
    // anchors at the left middle of the layout, a column at the top centre).
    std::vector<Vector2> corners;
};

class RectTransformLayoutGeometryTest : public RectTransformLayoutTest,
                                        public ::testing::WithParamInterface<GeometryCase> {};

// Builds the case, runs one frame and checks three things: the layout's own size, each child's
// anchors and corner, and what the tracker says was claimed.
TEST_P(RectTransformLayoutGeometryTest, PlacesTheChildrenAndSizesItself) {
    const GeometryCase& c = GetParam();
    RectTransformLayout* layout = AddLayout(canvas, c.type);
    layout->_gridConstraint = c.gridConstraint;
    layout->_sizeConstraint = c.sizeConstraint;
    layout->_spacing = c.spacing;
    layout->_extraPaddingStart = c.paddingStart;
    layout->_extraPaddingEnd = c.paddingEnd;
    layout->_invert = c.invert;
    std::vector<RectTransform*> children;
    for (const ChildShape& shape : c.children) {
        RectTransform* child = AddChild(layout->GetNode(), shape.size, shape.pivot);
        if (shape.skip == Skip::Inactive) child->GetNode()->SetActive(false);
        // The list can be filled before the layout has run for the first time.
        if (shape.skip == Skip::IgnoreList) layout->AddToIgnoreList(child->GetNode());
        if (shape.skip == Skip::IgnoreComponent)
            child->GetNode()->AddComponent<Framework::Display::RectTransformLayoutIgnore>();
        children.push_back(child);
    }
    scene.Frame();

    // Laying out writes the layout's own size, and a change of that size marks it dirty. The flag
    // must still be down afterwards, or the layout would run again in each frame.
    EXPECT_FALSE(layout->IsDirty());
    EXPECT_EQ(RectOf(layout)->SizeDelta(), c.size);
    // The loop reads both lists by the same index, so a skipped child needs an entry in corners as
    // well, even though it isn't compared.
    ASSERT_EQ(c.corners.size(), c.children.size());
    // A row hangs its children on one shared anchor and a column on another, and the expected
    // corners are counted from that point.
    const Vector2 anchor = c.type == LayoutType::Horizontal ? RectTransformLayout::_horizontalChildAnchor
                                                            : RectTransformLayout::_verticalChildAnchor;
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        RectTransform* child = children[i];
        if (c.children[i].skip != Skip::No) {
            EXPECT_EQ(child->AnchorMin(), Vector2(0.5f, 0.5f)) << "a skipped child is left alone";
            EXPECT_EQ(child->AnchoredPosition(), Vector2(0, 0));
            // A skipped child must not be claimed either, so its position remains free for others
            // to set.
            EXPECT_EQ(layout->Tracker().PropertiesOf(*child), DrivenRectProperty::None);
            continue;
        }
        EXPECT_EQ(child->AnchorMin(), anchor);
        EXPECT_EQ(child->AnchorMax(), anchor);
        // With both anchors on one point, the lower offset is the lower-left corner seen from that
        // point, whatever the pivot is.
        EXPECT_FLOAT_EQ(child->OffsetMin().x, c.corners[i].x);
        EXPECT_FLOAT_EQ(child->OffsetMin().y, c.corners[i].y);
        // Position and anchors are claimed but not the size: the layout reads the children's sizes
        // and doesn't write them.
        EXPECT_EQ(layout->Tracker().PropertiesOf(*child),
                  DrivenRectProperty::AnchoredPosition | DrivenRectProperty::Anchors);
    }
}

// Fills the corner entry of a skipped child; the test leaves it uncompared.
const Vector2 none{0, 0};
// Must be defined before the vectors that copy it, because objects at this level are initialised
// in the order they stand in the file.
const ChildShape square{{40, 40}};
// Row: 100, 50 and 30 wide, each with its own pivot (the pivot sits on the middle line).
const std::vector<ChildShape> threeWide = {{{100, 40}}, {{50, 60}, {0, 0}}, {{30, 20}, {1, 1}}};
const std::vector<ChildShape> sevenSquares(7, square);
// The corners expected for these are the same as for plain squares: a wrapped grid corrects for
// each pivot. A plain stack instead puts the pivot itself on the centre line, so there a child
// with pivot 0 starts on that line and one with pivot 1 ends on it.
const std::vector<ChildShape> sevenOddPivots = {{{40, 40}, {0, 0}},
                                                {{40, 40}, {1, 1}},
                                                square,
                                                {{40, 40}, {0.2f, 0.9f}},
                                                square,
                                                {{40, 40}, {1, 0}},
                                                square};

// Two traces help in reading the corners. In Row the children start at 10, 10 + 100 + 5 = 115 and
// 115 + 50 + 5 = 170. Columns count downwards, so the first child of Column spans -10 to -50 and
// the next -55 to -115. A column of a wrapped row fills from the bottom, at -60, -20 and 20: the
// real 120 is centred, and the children stand out by 10 at both ends of the height capped at 100.
// A layout without children keeps the size (0, 0), with no padding added.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutGeometryTest,
    ::testing::Values(
        // 10 + 100 + 5 + 50 + 5 + 30 + 20; the height is the tallest child.
        GeometryCase{"Row",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     threeWide,
                     {220, 60},
                     {{10, -20}, {115, 0}, {170, -20}}},
        GeometryCase{"RowWithAnInactiveChild",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     {{{100, 40}}, {{50, 60}, {0.5f, 0.5f}, Skip::Inactive}, {{30, 20}}},
                     {165, 40},
                     {{10, -20}, none, {115, -10}}},
        GeometryCase{"RowWithAnIgnoredChild",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     {{{100, 40}}, {{50, 60}, {0.5f, 0.5f}, Skip::IgnoreList}, {{30, 20}}},
                     {165, 40},
                     {{10, -20}, none, {115, -10}}},
        GeometryCase{"RowWithAChildThatIgnoresIt",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     {{{100, 40}}, {{50, 60}, {0.5f, 0.5f}, Skip::IgnoreComponent}, {{30, 20}}},
                     {165, 40},
                     {{10, -20}, none, {115, -10}}},
        GeometryCase{"InvertedRow",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     true,
                     {{{100, 40}}, {{50, 60}}, {{30, 20}}},
                     {220, 60},
                     {{100, -20}, {45, -30}, {10, -10}}},
        GeometryCase{"Column",
                     LayoutType::Vertical,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     threeWide,
                     {100, 160},
                     {{-50, -50}, {0, -115}, {-30, -140}}},
        // Rows of 3, 3 and 1, each centred; tops at 0, 50 and 100 below the padding.
        GeometryCase{"WrappedColumn",
                     LayoutType::Vertical,
                     3,
                     0,
                     10,
                     5,
                     7,
                     false,
                     sevenSquares,
                     {140, 152},
                     {{-70, -45}, {-20, -45}, {30, -45}, {-70, -95}, {-20, -95}, {30, -95}, {-20, -145}}},
        GeometryCase{"WrappedColumnIgnoresPivots",
                     LayoutType::Vertical,
                     3,
                     0,
                     10,
                     0,
                     0,
                     false,
                     sevenOddPivots,
                     {140, 140},
                     {{-70, -40}, {-20, -40}, {30, -40}, {-70, -90}, {-20, -90}, {30, -90}, {-20, -140}}},
        GeometryCase{"InvertedWrappedColumn",
                     LayoutType::Vertical,
                     3,
                     0,
                     10,
                     0,
                     0,
                     true,
                     sevenSquares,
                     {140, 140},
                     {{-20, -140}, {30, -90}, {-20, -90}, {-70, -90}, {30, -40}, {-20, -40}, {-70, -40}}},
        // The open last pair is measured and centred like a finished row: 40 + 10 + 40.
        GeometryCase{"WrappedColumnWithAnOpenPair",
                     LayoutType::Vertical,
                     3,
                     0,
                     10,
                     0,
                     0,
                     false,
                     {square, square},
                     {90, 40},
                     {{-45, -40}, {5, -40}}},
        // Columns of 3 (80 + 40 reaches 100), 3 and 1; the height is capped at 100.
        GeometryCase{"WrappedRowEndsColumnsAtTheSizeConstraint",
                     LayoutType::Horizontal,
                     10,
                     100,
                     0,
                     0,
                     0,
                     false,
                     sevenSquares,
                     {120, 100},
                     {{0, -60}, {0, -20}, {0, 20}, {40, -60}, {40, -20}, {40, 20}, {80, -20}}},
        GeometryCase{"InvertedWrappedRow",
                     LayoutType::Horizontal,
                     10,
                     100,
                     0,
                     0,
                     0,
                     true,
                     sevenSquares,
                     {120, 100},
                     {{80, -20}, {40, 20}, {40, -20}, {40, -60}, {0, 20}, {0, -20}, {0, -60}}},
        GeometryCase{"PlainRowIgnoresTheSizeConstraintForGroups",
                     LayoutType::Horizontal,
                     1,
                     100,
                     0,
                     0,
                     0,
                     false,
                     sevenSquares,
                     {280, 40},
                     {{0, -20}, {40, -20}, {80, -20}, {120, -20}, {160, -20}, {200, -20}, {240, -20}}},
        GeometryCase{"WrappedColumnCappedBySizeConstraint",
                     LayoutType::Vertical,
                     10,
                     100,
                     0,
                     0,
                     0,
                     false,
                     {square, square, square},
                     {100, 40},
                     {{-60, -40}, {-20, -40}, {20, -40}}},
        // Every child skipped: only the end padding is left.
        GeometryCase{"RowOfSkippedChildren",
                     LayoutType::Horizontal,
                     1,
                     0,
                     5,
                     10,
                     20,
                     false,
                     {{{40, 40}, {0.5f, 0.5f}, Skip::Inactive}},
                     {20, 0},
                     {none}},
        GeometryCase{"EmptyRow", LayoutType::Horizontal, 1, 0, 5, 10, 20, false, {}, {0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ways of doing nothing that differ in the flag. Without a type the run counts as done and the
// flag drops; with a group size below 1 the layout gives up before that and stays dirty.
TEST_F(RectTransformLayoutTest, NoTypeOrNoGroupSizeLeavesEverythingAlone) {
    struct Case {
        LayoutType type;
        int32_t gridConstraint;
        bool staysDirty;
    };
    for (const Case& c : {Case{LayoutType::None, 1, false}, Case{LayoutType::Horizontal, 0, true},
                          Case{LayoutType::Vertical, -1, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A size that the 40 × 40 child could not produce, so a layout that ran by mistake would
        // show.
        RectTransformLayout* layout = AddLayout(canvas, c.type, {70, 80});
        layout->_gridConstraint = c.gridConstraint;
        RectTransform* child = AddChild(layout->GetNode(), {40, 40});
        // Moved off the default position for the same reason: a row would put the child elsewhere.
        child->SetAnchoredPosition({3, 4});
        scene.Frame();
        EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(70, 80));
        EXPECT_EQ(child->AnchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(child->AnchoredPosition(), Vector2(3, 4));
        EXPECT_EQ(layout->Tracker().PropertiesOf(*child), DrivenRectProperty::None);
        EXPECT_EQ(layout->IsDirty(), c.staysDirty);
    }
}

TEST_F(RectTransformLayoutTest, AGridStartsItsCrossSizeFromTheFirstChildAndAStackOnlyGrows) {
    // Only a grid takes the first child's size while its own is still zero;
    // a plain stack keeps the larger of its own size and the children's.
    RectTransformLayout* grid = AddLayout(canvas, LayoutType::Vertical, {0, 0});
    grid->_gridConstraint = 4;
    AddChild(grid->GetNode(), {60, 30});
    RectTransformLayout* stack = AddLayout(canvas, LayoutType::Vertical, {500, 0});
    AddChild(stack->GetNode(), {60, 30});
    scene.Frame();
    // The zero width is replaced by the child's 60; the height of 30 comes from stacking, as in
    // the plain column.
    EXPECT_EQ(RectOf(grid)->SizeDelta(), Vector2(60, 30));
    // Across the stack the larger of 500 and 60 wins, so a plain column doesn't shrink to fit
    // narrower children.
    EXPECT_EQ(RectOf(stack)->SizeDelta(), Vector2(500, 30));
}

TEST_F(RectTransformLayoutTest, AStretchedAxisIsLeftToTheParentAndStretchedChildrenKeepTheirStretch) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
    RectTransform* own = RectOf(layout);
    own->SetAnchorMin({0, 0.5f});
    own->SetAnchorMax({1, 0.5f});
    // The anchors span the canvas's 1000, so the width is 1000 - 100. On y they coincide, and 50
    // is a height the layout may change.
    own->SetSizeDelta({-100, 50});  // 900 wide, not the layout's to size
    layout->_spacing = 10;
    RectTransform* tall = AddChild(layout->GetNode(), {30, -10});
    tall->SetAnchorMin({0.5f, 0});
    tall->SetAnchorMax({0.5f, 1});  // 10 short of the layout's height
    RectTransform* plain = AddChild(layout->GetNode(), {20, 20});
    scene.Frame();
    EXPECT_EQ(own->SizeDelta(), Vector2(-100, 50));
    EXPECT_EQ(own->Size(), Vector2(900, 50));
    // Only the x anchors move, to the left edge where a row begins. The y anchors keep their 0 to
    // 1, and the child's height stays 50 - 10 = 40.
    EXPECT_EQ(tall->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(tall->AnchorMax(), Vector2(0, 1));
    EXPECT_EQ(tall->Size(), Vector2(30, 40));
    // 30 for the first child and 10 of spacing; y is half of 20 below the middle line.
    EXPECT_EQ(plain->OffsetMin(), Vector2(40, -10));
    // The claims follow the axes actually written: on the stretched x axis the layout claims
    // nothing of its own size, and on the stretched y axis nothing of the child's anchors.
    EXPECT_EQ(layout->Tracker().PropertiesOf(*own), DrivenRectProperty::SizeDeltaY);
    EXPECT_EQ(layout->Tracker().PropertiesOf(*tall),
              DrivenRectProperty::AnchoredPosition | DrivenRectProperty::AnchorsX);
}

// The spacing is worked out from the height left over, so a stretched layout can fill its parent.
// The group count n / N is not rounded: five children in pairs count as 2.5 groups, which gives
// (280 - 125) / 1.5.
TEST_F(RectTransformLayoutTest, FlexibleSpacingSpreadsTheGroupsOverTheHeight) {
    struct Case {
        int32_t gridConstraint;
        int children;
        float spacing;  // afterwards
    };
    // (300 - 10 - 10 - 50 × n / N) / (n / N - 1); a single group keeps the authored 7.
    for (const Case& c : {Case{1, 4, 80.0f / 3}, Case{2, 4, 180}, Case{4, 4, 7}, Case{2, 5, 155 / 1.5f}}) {
        // Packs both numbers into one label: 25 is a group size of 2 with five children.
        SCOPED_TRACE(c.gridConstraint * 10 + c.children);
        RectTransformLayout* layout = AddLayout(canvas, LayoutType::Vertical);
        RectTransform* own = RectOf(layout);
        own->SetAnchorMin({0.5f, 0});
        own->SetAnchorMax({0.5f, 1});
        // Stretched on y, so the height of 1000 - 700 = 300 is given from outside and the layout
        // doesn't overwrite what the spacing is computed from.
        own->SetSizeDelta({200, -700});  // 300 high
        layout->_gridConstraint = c.gridConstraint;
        layout->_flexibleSpacing = true;
        layout->_spacing = 7;
        layout->_extraPaddingStart = 10;
        layout->_extraPaddingEnd = 10;
        std::vector<RectTransform*> children;
        children.reserve(c.children);
        for (int i = 0; i < c.children; ++i) children.push_back(AddChild(layout->GetNode(), {40, 50}));
        // The count behind the spacing includes inactive children, unlike the placing, which
        // leaves them out.
        children.back()->GetNode()->SetActive(false);  // counted all the same
        scene.Frame();
        EXPECT_FLOAT_EQ(layout->Spacing(), c.spacing);
        // The first group starts right below the start padding; the spacing goes between groups,
        // not before them.
        EXPECT_FLOAT_EQ(children[0]->OffsetMax().y, -10);
    }
    // Four children in one column fill the height exactly.
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Vertical, {100, 300});
    layout->_flexibleSpacing = true;
    for (int i = 0; i < 4; ++i) AddChild(layout->GetNode(), {40, 50});
    scene.Frame();
    // Here the layout does write its height, and must arrive at the same value: the spacing is
    // (300 - 200) / 3, so 4 × 50 plus three gaps is 300 again.
    EXPECT_FLOAT_EQ(RectOf(layout)->SizeDelta().y, 300);
}

TEST_F(RectTransformLayoutTest, RunsOnlyWhenDirty) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
    RectTransform* child = AddChild(layout->GetNode(), {40, 40});
    scene.Frame();
    ASSERT_FALSE(layout->IsDirty());
    // A child's own move isn't heard by the layout. The same frame call that would have put it
    // back does nothing until SetDirty.
    child->SetAnchoredPosition({500, 500});
    scene.Frame();
    EXPECT_EQ(child->AnchoredPosition(), Vector2(500, 500)) << "nothing marked it dirty";
    layout->SetDirty();
    scene.Frame();
    // The row starts at 0 and the centred pivot of a 40-wide child lies at 20.
    EXPECT_EQ(child->AnchoredPosition(), Vector2(20, 0));
}

// Each case gets its own settled layout with two children, makes one change and expects the flag
// to rise at once, before a frame runs, and to drop in the next frame.
TEST_F(RectTransformLayoutTest, EveryKindOfChangeMarksItDirty) {
    // The change receives the layout and its second child. It must be the second, because making
    // the first child the first sibling would alter nothing.
    struct Case {
        const char* name;
        std::function<void(RectTransformLayout&, Engine::Node& child)> change;
    };
    const Case cases[] = {
        {"own size",
         [](RectTransformLayout& l, Engine::Node&) {
             RectOf(&l)->SetSizeDelta({1, 2});
         }},
        {"child added",
         [](RectTransformLayout& l, Engine::Node&) {
             AddChild(l.GetNode(), {1, 1});
         }},
        {"child removed", [this](RectTransformLayout&, Engine::Node& c) { scene.DestroyImmediate(&c); }},
        {"child reordered", [](RectTransformLayout&, Engine::Node& c) { c.SetAsFirstSibling(); }},
        {"horizontal pass", [](RectTransformLayout& l, Engine::Node&) { l.SetLayoutHorizontal(); }},
        {"vertical pass", [](RectTransformLayout& l, Engine::Node&) { l.SetLayoutVertical(); }},
        {"spacing", [](RectTransformLayout& l, Engine::Node&) { l.SetSpacing(3); }},
        {"start padding", [](RectTransformLayout& l, Engine::Node&) { l.SetExtraPaddingStart(3); }},
        {"end padding", [](RectTransformLayout& l, Engine::Node&) { l.SetExtraPaddingEnd(3); }},
        {"ignored", [](RectTransformLayout& l, Engine::Node& c) { l.AddToIgnoreList(&c); }},
        {"unignored", [](RectTransformLayout& l, Engine::Node& c) { l.RemoveFromIgnoreList(&c); }},
        {"SetDirty", [](RectTransformLayout& l, Engine::Node&) { l.SetDirty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
        AddChild(layout->GetNode(), {40, 40});
        Engine::Node* child = AddChild(layout->GetNode(), {40, 40})->GetNode();
        scene.Frame();
        // Without a clean start the check after the change would pass for any case.
        ASSERT_FALSE(layout->IsDirty());
        // The removal case destroys the child, so the pointer must not be used after this call.
        // The case named unignored removes a child that was not in the list, and that marks the
        // layout dirty as well.
        c.change(*layout, *child);
        EXPECT_TRUE(layout->IsDirty());
        scene.Frame();
        EXPECT_FALSE(layout->IsDirty());
    }
}

// Null is not stored and a repeated node is stored once, so a single removal is enough to bring a
// child back.
TEST_F(RectTransformLayoutTest, TheIgnoreListSkipsNone) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
    layout->AddToIgnoreList(nullptr);
    EXPECT_TRUE(layout->_ignoreList.empty());
    RectTransform* child = AddChild(layout->GetNode(), {40, 40});
    layout->AddToIgnoreList(child->GetNode());
    layout->AddToIgnoreList(child->GetNode());
    EXPECT_EQ(layout->_ignoreList.size(), 1u);
    layout->RemoveFromIgnoreList(child->GetNode());
    EXPECT_TRUE(layout->_ignoreList.empty());
    layout->ForceUpdate();
    // The child counts again after the removal; had it still been skipped, the width would not be
    // 40.
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(40, 40));
}

TEST_F(RectTransformLayoutTest, ARectangleGivenToAChildOrTakenFromItLaterCounts) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
    AddChild(layout->GetNode(), {40, 40});
    Engine::Node* late = layout->GetNode()->CreateChild("Late");
    // The late child has no rectangle yet and takes no room, so only the first one counts.
    layout->ForceUpdate();
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(40, 40));
    late->AddComponent<RectTransform>()->SetSizeDelta({30, 30});
    layout->ForceUpdate();
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(70, 40));
    // Destroys the component alone; the node stays a child but has nothing left to place, and the
    // width falls from 70 to 40.
    scene.DestroyImmediate(late->GetComponent<RectTransform>());
    layout->ForceUpdate();
    EXPECT_EQ(RectOf(layout)->SizeDelta().x, 40);
}

TEST_F(RectTransformLayoutTest, ARectangleAddedAfterTheLayoutIsFoundAndHeard) {
    Engine::Node* node = scene.CreateNode("Bare", canvas);
    auto* layout = node->AddComponent<RectTransformLayout>();
    layout->_layoutType = LayoutType::Vertical;
    // Lets the layout go through a frame without a rectangle, so that it has to look for one again
    // later.
    scene.Frame();
    RectTransform* rect = node->AddComponent<RectTransform>();
    rect->SetSizeDelta({0, 0});
    AddChild(node, {40, 30});
    scene.Frame();
    EXPECT_EQ(rect->SizeDelta(), Vector2(40, 30));
    rect->SetSizeDelta({80, 30});
    // The layout must also be listening to the late rectangle, or a later resize would pass
    // unnoticed.
    EXPECT_TRUE(layout->IsDirty());
}

// No frame runs here: the call itself must stack 30 + 30 and lower the flag.
TEST_F(RectTransformLayoutTest, ForceUpdateLaysOutAtOnce) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Vertical);
    AddChild(layout->GetNode(), {40, 30});
    AddChild(layout->GetNode(), {40, 30});
    layout->ForceUpdate();
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(40, 60));
    EXPECT_FALSE(layout->IsDirty());
}

// Adds a settled two-level arrangement: an outer column 200 wide and 50 + 10 + 80 = 140 high,
// whose second child is a row with a layout of its own.
class NestedLayoutTest : public RectTransformLayoutTest {
protected:
    void SetUp() override {
        // The base version creates the canvas that the layouts below are attached to, so it has to
        // run first.
        RectTransformLayoutTest::SetUp();
        // A column holding a title and a row of items; the column is created
        // (and so updated) first, so only the climb can bring it up to date.
        outer = AddLayout(canvas, LayoutType::Vertical);
        outer->_spacing = 10;
        AddChild(outer->GetNode(), {200, 50});
        inner = AddLayout(outer->GetNode(), LayoutType::Horizontal);
        inner->_spacing = 5;
        AddChild(inner->GetNode(), {100, 80});
        // Brings both layouts to rest, so the tests start with clean flags and a known parent
        // link.
        scene.Frame();
    }
    RectTransformLayout* outer = nullptr;
    RectTransformLayout* inner = nullptr;
};

TEST_F(NestedLayoutTest, ParentIsFoundWhenItStarts) {
    EXPECT_EQ(inner->ParentLayout(), outer);
    // The canvas has a rectangle but no layout, so the search upwards ends with null.
    EXPECT_EQ(outer->ParentLayout(), nullptr);
    EXPECT_EQ(RectOf(outer)->SizeDelta(), Vector2(200, 140));
}

TEST_F(NestedLayoutTest, ChangingAChildOfTheInnerLayoutResizesBothInOneFrame) {
    AddChild(inner->GetNode(), {120, 150});
    // Adding the item marks only the inner layout. The outer one hears of it when the inner one
    // has run and its size has changed.
    ASSERT_FALSE(outer->IsDirty());
    scene.Frame();
    EXPECT_EQ(RectOf(inner)->SizeDelta(), Vector2(225, 150));
    // The inner row becomes 100 + 5 + 120 = 225 wide and 150 high. The column takes the larger of
    // 200 and 225, and its height becomes 50 + 10 + 150.
    EXPECT_EQ(RectOf(outer)->SizeDelta(), Vector2(225, 210));
    EXPECT_FLOAT_EQ(RectOf(inner)->OffsetMax().y, -60) << "the row sits below the title";
    EXPECT_FALSE(outer->IsDirty());
    EXPECT_FALSE(inner->IsDirty());
}

// The climb belongs to the layout run and not to the frame, so a forced update of the inner layout
// reaches the outer one too.
TEST_F(NestedLayoutTest, ForceUpdateOfTheInnerLayoutClimbsAtOnce) {
    AddChild(inner->GetNode(), {120, 150});
    inner->ForceUpdate();
    EXPECT_EQ(RectOf(outer)->SizeDelta(), Vector2(225, 210));
}

TEST_F(NestedLayoutTest, AResizeOfTheOuterChainSettlesInOneFrame) {
    // Three levels: growing the innermost item resizes all three at once.
    RectTransformLayout* innermost = AddLayout(inner->GetNode(), LayoutType::Vertical);
    RectTransform* item = AddChild(innermost->GetNode(), {10, 10});
    scene.Frame();
    item->SetSizeDelta({300, 300});
    // Needed because resizing a child doesn't mark its layout; only this one is marked, and the
    // two above must follow by the climb.
    innermost->SetDirty();
    scene.Frame();
    EXPECT_EQ(RectOf(innermost)->SizeDelta(), Vector2(300, 300));
    // 100 + 5 + 300 wide. The outer column takes over this 405 and is 50 + 10 + 300 = 360 high.
    EXPECT_EQ(RectOf(inner)->SizeDelta(), Vector2(405, 300));
    EXPECT_EQ(RectOf(outer)->SizeDelta(), Vector2(405, 360));
}

TEST_F(RectTransformLayoutTest, DisablingReleasesEverythingAndAsksForARebuild) {
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Horizontal);
    RectTransform* child = AddChild(layout->GetNode(), {40, 40});
    scene.Frame();
    EXPECT_EQ(layout->Tracker().PropertiesOf(*RectOf(layout)), DrivenRectProperty::SizeDelta);
    // Counts rectangles, not properties: the layout's own and one child.
    EXPECT_EQ(layout->Tracker().Count(), 2u);
    // The request checked further down must come from the disabling, so none may be pending here.
    ASSERT_FALSE(Engine::LayoutRebuilder::IsRebuildRequested(*RectOf(layout)));

    layout->SetEnabled(false);
    EXPECT_TRUE(layout->Tracker().IsEmpty());
    EXPECT_EQ(layout->Tracker().PropertiesOf(*child), DrivenRectProperty::None);
    // Left dirty so that the layout runs again once it is enabled, even if nothing else changes in
    // between.
    EXPECT_TRUE(layout->IsDirty());
    EXPECT_TRUE(Engine::LayoutRebuilder::IsRebuildRequested(*RectOf(layout)));

    // Disabled, it neither runs in the frame nor through ForceUpdate.
    AddChild(layout->GetNode(), {40, 40});
    scene.Frame();
    layout->ForceUpdate();
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(40, 40));
    EXPECT_TRUE(layout->Tracker().IsEmpty());

    // The child added meanwhile is picked up now: 40 + 40 wide, and the tracker holds the layout's
    // own rectangle and both children.
    layout->SetEnabled(true);
    scene.Frame();
    EXPECT_EQ(RectOf(layout)->SizeDelta(), Vector2(80, 40));
    EXPECT_EQ(layout->Tracker().Count(), 3u);
}

// The component enters its node in the ignore list of a layout above it. With no such layout there
// is nothing to enter, and adding it must not throw.
TEST_F(RectTransformLayoutTest, IgnoreComponentWithoutALayoutAboveDoesNothing) {
    Engine::Node* plain = scene.CreateNode("Plain", canvas);
    plain->AddComponent<RectTransform>();
    Engine::Node* child = plain->CreateChild("Child");
    EXPECT_NO_THROW(child->AddComponent<Framework::Display::RectTransformLayoutIgnore>());
    RectTransformLayout* layout = AddLayout(canvas, LayoutType::Vertical);
    Engine::Node* ignored = layout->GetNode()->CreateChild("Ignored");
    ignored->AddComponent<Framework::Display::RectTransformLayoutIgnore>();
    // No frame has run, so the entry is made while the component is being added. The check also
    // guards the read of element 0.
    ASSERT_EQ(layout->_ignoreList.size(), 1u);
    EXPECT_EQ(layout->_ignoreList[0].Get(), ignored);
}

}  // namespace

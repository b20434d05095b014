// The row layout: positions of the active children, the gap-free first active
// child, spacing worked out to cover the own width, bottoms aligned, and the
// own size, laid out by the late update once marked dirty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/UiTestSupport.h"
#include "game/levels/RectTransformAlignment.h"

namespace {

using Engine::Vector2;
using Game::Levels::RectTransformAlignment;

// Lays out rows of fixed-size rectangles and compares places and sizes with values worked out by
// hand. The parameterised test builds a row from a table entry, lets one scene frame run the late
// update and reads back anchors, positions, spacing and the row's own size. The second fixture
// changes a row that is already laid out and checks that it is marked dirty and laid out again.
// Both rely on the order that sizes and fields are set first and the frame runs after.
Engine::UiTest::RectLayout Sized(Vector2 size, Vector2 position = {}) {
    Engine::UiTest::RectLayout layout;
    layout.sizeDelta = size;
    layout.anchoredPosition = position;
    return layout;
}

// One table entry: the three active flags and the settings go in, and the expected values come
// out. The spacing is listed on both sides because covering the width writes a new one back into
// the component.
struct Row {
    const char* name;
    std::vector<bool> active;
    float spacing;
    bool cover;
    bool disableY;
    float ownWidth;
    std::vector<float> expectedX;  // of the active children, in order
    float expectedWidth;
    float expectedSpacing;
};

// Children of widths 100, 50 and 100, heights 40, 20 and 40, pivots in the middle.
class RectTransformAlignmentTest : public Engine::UiTest::UiSceneTest,
                                   public testing::WithParamInterface<Row> {
protected:
    static constexpr float WIDTHS[] = {100, 50, 100};
    static constexpr float HEIGHTS[] = {40, 20, 40};
    // Differs from the y values the layout works out, 0 and -10, so a child that was moved cannot
    // be taken for one left alone.
    static constexpr float PRESET_Y = 7;

    RectTransformAlignment* MakeRow(const Row& row) {
        // The own height of 10 is below that of the smallest child, so the layout has to change it
        // for the height check to pass.
        own = Engine::UiTest::AddRect(CanvasNode(), "Row", Sized({row.ownWidth, 10}));
        for (size_t i = 0; i < 3; ++i) {
            Engine::RectTransform* child = Engine::UiTest::AddRect(
                own->GetNode(), "Child" + std::to_string(i), Sized({WIDTHS[i], HEIGHTS[i]}, {0, PRESET_Y}));
            child->GetNode()->SetActive(row.active[i]);
            // Inactive children are kept too, so an index here still matches the width and height
            // tables.
            children.push_back(child);
        }
        auto* alignment = own->GetNode()->AddComponent<RectTransformAlignment>();
        alignment->_spacing = row.spacing;
        alignment->_coverWholeArea = row.cover;
        alignment->_disableYPositioning = row.disableY;
        return alignment;
    }

    Engine::RectTransform* own = nullptr;
    std::vector<Engine::RectTransform*> children;
};

TEST_P(RectTransformAlignmentTest, TheLateUpdateLaysTheActiveChildrenOutInARow) {
    const Row& row = GetParam();
    RectTransformAlignment* alignment = MakeRow(row);
    EXPECT_TRUE(alignment->IsDirty());
    scene.Frame();
    EXPECT_FALSE(alignment->IsDirty());
    std::vector<float> xs;
    float height = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (!row.active[i]) continue;
        xs.push_back(children[i]->AnchoredPosition().x);
        // Taken over the active children alone, as the row's own height is expected to ignore
        // inactive ones.
        height = std::max(height, HEIGHTS[i]);
        EXPECT_EQ(children[i]->AnchorMin(), (Vector2{0, 0.5f})) << row.name;
        EXPECT_EQ(children[i]->AnchorMax(), (Vector2{0, 0.5f})) << row.name;
    }
    ASSERT_EQ(xs.size(), row.expectedX.size()) << row.name;
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], row.expectedX[i], 1e-3f) << row.name << " " << i;
    EXPECT_NEAR(own->Size().x, row.expectedWidth, 1e-3f) << row.name;
    EXPECT_NEAR(own->Size().y, height, 1e-3f) << row.name;
    EXPECT_NEAR(alignment->_spacing, row.expectedSpacing, 1e-3f) << row.name;
    for (size_t i = 0; i < 3; ++i) {
        if (!row.active[i]) continue;
        // With pivots in the middle, a child of height 20 in a row of 40 sits at -(40 - 20) / 2 =
        // -10. Its lower edge is then at -20, level with that of the children of height 40, which
        // stay at 0.
        const float expectedY = row.disableY ? PRESET_Y : -(height - HEIGHTS[i]) / 2;
        EXPECT_NEAR(children[i]->AnchoredPosition().y, expectedY, 1e-3f) << row.name << " " << i;
    }
}

// Each x is the child's middle. With spacing 10: 100 / 2 = 50, then 100 + 10 + 25 = 135, then 100
// + 10 + 50 + 10 + 50 = 220, and the width is 270. An inactive child takes neither width nor gap.
// Covering 400 shares what the widths leave over two gaps, (400 - 250) / 2 = 75. With one child
// there is no gap to stretch, so the spacing stays 10 and the width stays 400.
INSTANTIATE_TEST_SUITE_P(
    Rows, RectTransformAlignmentTest,
    testing::Values(
        Row{"three in a row", {true, true, true}, 10, false, false, 30, {50, 135, 220}, 270, 10},
        Row{"inactive first child", {false, true, true}, 10, false, false, 30, {25, 110}, 160, 10},
        Row{"inactive middle child", {true, false, true}, 10, false, false, 30, {50, 160}, 210, 10},
        Row{"y left alone", {true, true, true}, 10, false, true, 30, {50, 135, 220}, 270, 10},
        Row{"covering 400", {true, true, true}, 10, true, false, 400, {50, 200, 350}, 400, 75},
        Row{"covering with one child", {false, true, false}, 10, true, false, 400, {25}, 400, 10}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

class RectTransformAlignmentDirtyTest : public Engine::UiTest::UiSceneTest {};

TEST_F(RectTransformAlignmentDirtyTest, ANewChildOrASizeChangeLaysTheRowOutAgain) {
    Engine::RectTransform* own = Engine::UiTest::AddRect(CanvasNode(), "Row", Sized({100, 100}));
    Engine::RectTransform* first = Engine::UiTest::AddRect(own->GetNode(), "First", Sized({30, 10}));
    auto* alignment = own->GetNode()->AddComponent<RectTransformAlignment>();
    alignment->_spacing = 5;
    scene.Frame();
    // A single child has no gap, so the width shrinks from 100 to 30 and not to 35.
    EXPECT_NEAR(own->Size().x, 30, 1e-3f);
    Engine::RectTransform* second = Engine::UiTest::AddRect(own->GetNode(), "Second", Sized({20, 10}));
    // Checked before the frame: adding the child must mark the row by itself, with no call to the
    // component.
    EXPECT_TRUE(alignment->IsDirty());
    scene.Frame();
    EXPECT_NEAR(second->AnchoredPosition().x, 30 + 5 + 10, 1e-3f);
    // Two widths and one gap: 30 + 5 + 20 = 55.
    EXPECT_NEAR(own->Size().x, 55, 1e-3f);
    first->SetSizeDelta({40, 10});
    // Calls the layout callback by hand after the size change; the second child's new place is
    // then checked after the next frame.
    alignment->SetLayoutHorizontal();
    scene.Frame();
    EXPECT_NEAR(second->AnchoredPosition().x, 40 + 5 + 10, 1e-3f);
    own->GetNode()->SetActive(false);
    EXPECT_FALSE(alignment->IsDirty()) << "disabling lays it out at once";
}

}  // namespace

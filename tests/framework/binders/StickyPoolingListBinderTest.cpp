/*
 * Drives two list binders through a shared fixture: rows go into the source, a frame runs, and the
 * tests then read the placeholders and the nodes bound to them. The sticky tests scroll the
 * content and check where the header stands and in which sibling order the entries lie. The
 * variable-size tests change an element's height, the content's children or the layout, and check
 * the new positions or the dirty flag. Rows need a frame before the placeholders are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PoolingListTestSupport.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/binders/StickyPoolingListBinder.h"
#include "framework/binders/VariableSizePoolingListBinder.h"

namespace {

using namespace ListBinderTests;
using Framework::Binders::StickyPoolingListBinder;
using Framework::Binders::VariableSizePoolingListBinder;

class StickyPoolingListBinderTest : public testing::Test, public PoolingListFixture<StickyPoolingListBinder> {
protected:
    // Top of the instance in the viewport's space (0 at the viewport's top).
    float TopInView(const ViewModelBase& instance) const {
        // The node's position is that of its middle, so half of ITEM_HEIGHT leads up to the top
        // edge, and the content's own offset turns content space into viewport space. The result
        // holds for elements that are ITEM_HEIGHT tall.
        return instance.GetNode()->LocalPosition().y + ITEM_HEIGHT / 2 + content->AnchoredPosition().y;
    }
};

// Offsets scrolled, and where the header (element 0) must stand.
struct StickyCase {
    float offset;
    float headerTop;
};

TEST_F(StickyPoolingListBinderTest, AStickyHeaderStaysAtTheTopWhileItsPlaceScrollsAway) {
    source->SetRows(30, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    scene.Frame();
    // The last case goes back from 1500 to 0, so a header that was held in place must also return
    // without a leftover shift.
    const StickyCase cases[] = {{0, 0}, {50, 0}, {450, 0}, {1500, 0}, {0, 0}};
    for (const StickyCase& c : cases) {
        ScrollTo(c.offset);
        const ViewModelBase* headerInstance = binder->Placeholders()[0]->ViewModel.Get();
        ASSERT_NE(headerInstance, nullptr) << "at " << c.offset;
        EXPECT_FLOAT_EQ(TopInView(*headerInstance), c.headerTop) << "at " << c.offset;
        // Both start values lie outside the real sibling indexes (-1 below, the child count
        // above), so the comparison still holds when one of the two kinds is not visible.
        int lastPlain = -1;
        int firstSticky = static_cast<int>(content->GetNode()->ChildCount());
        for (const auto& instance : binder->VisibleItems()) {
            int index = instance->GetNode()->SiblingIndex();
            if (Engine::Cast<HeaderVM>(instance.Get())) {
                firstSticky = std::min(firstSticky, index);
            } else {
                lastPlain = std::max(lastPlain, index);
            }
        }
        EXPECT_LT(lastPlain, firstSticky) << "sticky entries are drawn on top, at " << c.offset;
    }
}

TEST_F(StickyPoolingListBinderTest, OnlyStickyTemplatesMakeStickyPlaceholders) {
    source->SetRows(3, {1, 0, 2});
    scene.Frame();
    std::vector<bool> sticky;
    // The cast is to a reference, so a placeholder of another class throws std::bad_cast and fails
    // the test instead of being skipped.
    for (const auto& placeholder : binder->Placeholders())
        sticky.push_back(dynamic_cast<StickyPoolingListBinder::StickyPlaceholder&>(*placeholder).IsSticky);
    EXPECT_EQ(sticky, (std::vector<bool>{true, false, false}));
}

class VariableSizePoolingListBinderTest : public testing::Test,
                                          public PoolingListFixture<VariableSizePoolingListBinder> {};

struct HeightCase {
    const char* name;
    float newHeight;
    // Positions fall below zero going down, so this is minus the height of element 0: a height of
    // 150 gives -150.
    float secondTop;  // of element 1, in the content
};

class VariableHeightTest : public VariableSizePoolingListBinderTest,
                           public testing::WithParamInterface<HeightCase> {};

TEST_P(VariableHeightTest, AHeightChangeOfMoreThanAUnitLaysTheListOutAgain) {
    source->SetRows(10);
    scene.Frame();
    ViewModelBase* first = binder->Placeholders()[0]->ViewModel.Get();
    ASSERT_NE(first, nullptr);
    first->GetNode()->GetComponent<Engine::RectTransform>()->SetSizeDelta({VIEW_WIDTH, GetParam().newHeight});
    // The layout pass reaches the binder; the frame's check after the updates takes the height over.
    Engine::LayoutRebuilder::ForceRebuildImmediate(*content);
    scene.Frame();
    const auto& second = *binder->Placeholders()[1];
    // Rect.y is the lower edge, so adding the height gives the top. In WithinAUnit the height goes
    // from 100 to 100.5, the change is ignored and the top stays at -100.
    EXPECT_FLOAT_EQ(second.Rect.y + second.Rect.height, GetParam().secondTop);
    ASSERT_NE(second.ViewModel.Get(), nullptr);
    EXPECT_FLOAT_EQ(second.ViewModel->GetNode()->LocalPosition().y, second.Rect.Center().y);
}

INSTANTIATE_TEST_SUITE_P(Heights, VariableHeightTest,
                         testing::Values(HeightCase{"Taller", 150, -150}, HeightCase{"Shorter", 40, -40},
                                         HeightCase{"WithinAUnit", 100.5f, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VariableSizePoolingListBinderTest, AChangeOfChildrenMarksItDirty) {
    source->SetRows(3);
    scene.Frame();
    EXPECT_FALSE(binder->_isDirty);
    content->GetNode()->CreateChild("Extra");
    EXPECT_TRUE(binder->_isDirty);
}

TEST_F(VariableSizePoolingListBinderTest, TheLayoutPassMarksItDirty) {
    source->SetRows(3);
    scene.Frame();
    EXPECT_FALSE(binder->_isDirty);
    // Called directly, without a rebuild, to show that the callback alone sets the flag; the next
    // frame clears it again.
    binder->SetLayoutVertical();
    EXPECT_TRUE(binder->_isDirty);
    scene.Frame();
    EXPECT_FALSE(binder->_isDirty);
}

}  // namespace

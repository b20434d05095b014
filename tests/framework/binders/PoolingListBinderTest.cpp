/*
 * Runs the pooling list binder inside a scene and checks which rows hold instances, where rows lie
 * and what becomes of instances that leave the view. A test sets the binder's fields, calls Start
 * to fill the source and run a frame, then scrolls or changes the list and compares the result
 * with the placeholder rectangles. Placeholders cover the whole list, while instances cover the
 * rows near the viewport and move between VisibleItems and one pool per template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PoolingListTestSupport.h"
#include "engine/platform/LogRecorder.h"
#include "framework/binders/IRectTransformLayout.h"

namespace {

using namespace ListBinderTests;
using Framework::Binders::IRectTransformLayout;
using Framework::Binders::PoolingListBinder;

class PoolingListBinderTest : public testing::Test, public PoolingListFixture<PoolingListBinder> {
protected:
    // Starts the binder over `count` rows of template 0.
    void Start(size_t count, std::vector<int32_t> templateIds = {0}) {
        // Fields written on the binder before this call take part in its first layout, so tests
        // configure it first and call Start afterwards.
        rows = source->SetRows(count, std::move(templateIds));
        scene.Frame();
    }
    std::vector<std::shared_ptr<RowModel>> rows;
};

TEST_F(PoolingListBinderTest, OnlyPlaceholdersInTheWidenedViewportHoldInstances) {
    Start(100);
    // Row centres lie at -50, -150, -250, -350, -450 and so on. The widened viewport takes centres
    // from 100 down to -400, so row 3 is still held and row 4 is not.
    EXPECT_EQ(HeldIndexes(), (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(HeldIndexes(), ExpectedInView());
    EXPECT_EQ(ActiveEntries(), 4u);
    EXPECT_FLOAT_EQ(content->Size().y, 100 * ITEM_HEIGHT);
    for (const auto& instance : binder->VisibleItems()) {
        const auto& placeholder = *binder->Placeholders()[static_cast<size_t>(instance->ListIndex())];
        EXPECT_EQ(instance->ModelObject(), Engine::Variant(rows[static_cast<size_t>(instance->ListIndex())]));
        EXPECT_FLOAT_EQ(instance->GetNode()->LocalPosition().y, placeholder.Rect.Center().y);
    }
}

TEST_F(PoolingListBinderTest, ScrollingToTheEndReusesTheInstancesOfTheFirstSweep) {
    Start(100);
    for (float offset = 0; offset <= 97 * ITEM_HEIGHT; offset += 35) ScrollTo(offset);
    int32_t created = binder->_countAllInstantiated;
    // The range of accepted centres is closed at both ends, so six rows can fit: at offset 350 the
    // centres are 300 - 100i, which puts rows 2 to 7 between 100 and -400.
    EXPECT_LE(created, 6);
    for (float offset = 97 * ITEM_HEIGHT; offset >= 0; offset -= 35) {
        ScrollTo(offset);
        ASSERT_EQ(HeldIndexes(), ExpectedInView()) << "at " << offset;
    }
    EXPECT_EQ(binder->_countAllInstantiated, created);
    // An instance is either shown or in the pool of template 0, the one template used here; a lost
    // or doubly listed one would break this sum.
    EXPECT_EQ(binder->VisibleItems().size() + binder->Pool().at(0).size(), static_cast<size_t>(created));
}

// Jumps in one step (a tweened position), including farther than a viewport
// in both directions, and checks that the scan, starting near the viewport and
// ending after the visible run, leaves instances exactly where a full scan would.
TEST_F(PoolingListBinderTest, JumpsOfAnyLengthKeepTheInstancesAtTheViewportCount) {
    Start(100);
    const float jumps[] = {9700, 0, 5000, 5150, 120, 9700, 4321, 0, 250, 8800};
    for (float offset : jumps) {
        ScrollTo(offset);
        EXPECT_EQ(HeldIndexes(), ExpectedInView()) << "at " << offset;
        EXPECT_EQ(ActiveEntries(), ExpectedInView().size()) << "at " << offset;
    }
}

TEST_F(PoolingListBinderTest, TemplatesAreChosenPerElementAndPoolsNeverMix) {
    Start(60, {0, 1, 2});
    for (float offset = 0; offset <= 57 * ITEM_HEIGHT; offset += 70) {
        ScrollTo(offset);
        for (const auto& instance : binder->VisibleItems()) {
            const auto& placeholder = *binder->Placeholders()[static_cast<size_t>(instance->ListIndex())];
            const char* expected[] = {"Line (", "Header (", "Wide ("};
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            ASSERT_EQ(instance->GetNode()->Name().rfind(expected[placeholder.TemplateId], 0), 0u)
                << instance->GetNode()->Name() << " shows template " << placeholder.TemplateId;
        }
    }
    for (const auto& [id, pool] : binder->Pool()) {
        const char* expected[] = {"Line (", "Header (", "Wide ("};
        for (const auto& instance : pool) EXPECT_EQ(instance->GetNode()->Name().rfind(expected[id], 0), 0u);
    }
}

// One grid setting with the rectangles it should give. The test indexes x and y by element, so
// both need count entries.
struct LayoutCase {
    const char* name;
    int32_t gridConstraint;
    bool invert;
    float paddingStart;
    size_t count;
    std::vector<float> x;  // lower-left corners, in element order
    std::vector<float> y;
    float height;  // of the content, with an end padding of 5
};

class PoolingLayoutTest : public PoolingListBinderTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(PoolingLayoutTest, PlaceholdersAreLaidOutInLinesFromTheTop) {
    const LayoutCase& c = GetParam();
    binder->_gridConstraint = c.gridConstraint;
    binder->_invert = c.invert;
    binder->_spacing = 10;
    binder->_extraPaddingStart = c.paddingStart;
    binder->_extraPaddingEnd = 5;
    line->GetNode()->GetComponent<Engine::RectTransform>()->SetSizeDelta({50, 100});
    Start(c.count);
    ASSERT_EQ(binder->Placeholders().size(), c.count);
    for (size_t i = 0; i < c.count; ++i) {
        EXPECT_FLOAT_EQ(binder->Placeholders()[i]->Rect.x, c.x[i]) << "element " << i;
        EXPECT_FLOAT_EQ(binder->Placeholders()[i]->Rect.y, c.y[i]) << "element " << i;
    }
    EXPECT_FLOAT_EQ(content->Size().y, c.height);
}

// Lines step down by 110, a height of 100 plus a gap of 10. Three lines need 3 * 100 + 2 * 10 + 5
// = 325, and two lines with start padding need 20 + 210 + 5 = 235. Constraint 1 centres its column
// at x -25, half the width; 0 keeps all elements in one line; -1 stacks them from x 0. Inverting
// puts element 0 lowest.
INSTANTIATE_TEST_SUITE_P(
    Grids, PoolingLayoutTest,
    testing::Values(LayoutCase{"OnePerLineCentred", 1, false, 0, 3, {-25, -25, -25}, {-100, -210, -320}, 325},
                    LayoutCase{"OneUnbrokenLine", 0, false, 0, 3, {0, 60, 120}, {-100, -100, -100}, 105},
                    LayoutCase{"OnePerLineNotCentred", -1, false, 0, 3, {0, 0, 0}, {-100, -210, -320}, 325},
                    LayoutCase{"ThreePerLine",
                               3,
                               false,
                               0,
                               7,
                               {0, 60, 120, 0, 60, 120, 0},
                               {-100, -100, -100, -210, -210, -210, -320},
                               325},
                    LayoutCase{"Inverted", 1, true, 0, 3, {-25, -25, -25}, {-320, -210, -100}, 325},
                    LayoutCase{"StartPadding", 1, false, 20, 2, {-25, -25}, {-120, -230}, 235}),
    [](const auto& info) { return std::string(info.param.name); });

// The height of 12 is just the paddings, 7 + 5. The start event and the ready flag wait for the
// first list with rows, and the event comes again when that list is replaced.
TEST_F(PoolingListBinderTest, AnEmptyListHasOnlyPaddingAndStartsNoList) {
    binder->_extraPaddingStart = 7;
    binder->_extraPaddingEnd = 5;
    int started = 0;
    auto connection = binder->_newListStarted->Connect(
        Engine::Delegate<void(const bool&)>([&started](const bool&) { ++started; }));
    Start(0);
    EXPECT_TRUE(binder->VisibleItems().empty());
    EXPECT_FLOAT_EQ(content->Size().y, 12);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(binder->_ready->Value());
    source->SetRows(3);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(binder->_ready->Value());
    source->SetRows(2);
    EXPECT_EQ(started, 2);
}

TEST_F(PoolingListBinderTest, ReNotifyingTheSameListKeepsTheLayoutAndReassigns) {
    Start(10);
    std::vector<Engine::Rect> before;
    for (const auto& placeholder : binder->Placeholders()) before.push_back(placeholder->Rect);
    int changed = 0;
    auto connection = binder->_listChanged->Connect(
        Engine::Delegate<void(const bool&)>([&changed](const bool&) { ++changed; }));
    // Invoke notifies with the same list object, unlike SetRows, so the update has to reuse the
    // rectangles and the four instances already there.
    source->_rows->Invoke();
    EXPECT_EQ(changed, 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(binder->Placeholders()[i]->Rect, before[i]);
    EXPECT_EQ(HeldIndexes(), (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(binder->_countAllInstantiated, 4);
}

TEST_F(PoolingListBinderTest, ACountBecomesTheListOfIndexes) {
    binder->_listObserver = Observer(source, "_count");
    Engine::Node* number = line->GetNode()->Parent()->CreateChild("Number");
    Rect(number, {0.5f, 0.5f}, {VIEW_WIDTH, ITEM_HEIGHT});
    number->SetActive(false);
    binder->_templates = {{number->AddComponent<IntVM>(), 0}};
    source->_count->Set(20);
    scene.Frame();
    EXPECT_EQ(binder->Placeholders().size(), 20u);
    EXPECT_EQ(binder->Placeholders()[5]->ModelObject, Engine::Variant(int32_t{5}));
    ScrollTo(500);
    std::set<int32_t> shown;
    for (const auto& instance : binder->VisibleItems())
        shown.insert(Engine::Cast<IntVM>(instance.Get())->Model());
    // At offset 500 the centres are 450 - 100i, and those from 100 down to -400 belong to indexes
    // 4 to 8.
    EXPECT_EQ(shown, (std::set<int32_t>{4, 5, 6, 7, 8}));
}

TEST_F(PoolingListBinderTest, ReplacingAndClearingTheList) {
    Start(10);
    source->SetRows(2);
    EXPECT_EQ(binder->Placeholders().size(), 2u);
    EXPECT_EQ(HeldIndexes(), (std::set<int32_t>{0, 1}));
    EXPECT_EQ(ActiveEntries(), 2u);
    source->_rows->Set(std::shared_ptr<List<std::shared_ptr<RowModel>>>());
    EXPECT_TRUE(binder->VisibleItems().empty());
    EXPECT_EQ(ActiveEntries(), 0u);
    EXPECT_EQ(binder->Placeholders().size(), 2u) << "placeholders stay as they were";
    ScrollTo(10);
    // Ten rows created four instances: two were pooled when the list shrank to two rows and two
    // when it was cleared. The scroll after that must not pool them again.
    EXPECT_EQ(binder->Pool().at(0).size(), 4u) << "no instance pooled twice";
}

TEST_F(PoolingListBinderTest, AnInstanceDestroyedByOthersIsReplacedAtTheNextScroll) {
    Start(10);
    ViewModelBase* second = binder->Placeholders()[1]->ViewModel.Get();
    ASSERT_NE(second, nullptr);
    // Destroys row 1 without telling the binder. After scrolling by 20, rows 0 to 3 are still in
    // range, so row 1 must get a new instance and not count as already held.
    scene.DestroyImmediate(second->GetNode());
    ScrollTo(20);
    EXPECT_EQ(HeldIndexes(), ExpectedInView());
    EXPECT_EQ(binder->VisibleItems().size(), ExpectedInView().size());
    EXPECT_EQ(ActiveEntries(), ExpectedInView().size());
}

struct MissingCase {
    const char* name;
    bool noTemplates;
    bool noScroll;
};

class PoolingMissingTest : public PoolingListBinderTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(PoolingMissingTest, AMissingTemplateOrScrollViewLeavesTheBinderIdle) {
    // Made before Start so that it catches the warning of the first frame; the comparison below
    // also requires that it comes once.
    PlatformTests::LogRecorder log;
    if (GetParam().noTemplates) binder->_templates.clear();
    if (GetParam().noScroll) binder->_scrollRect = nullptr;
    Start(5);
    EXPECT_TRUE(binder->Placeholders().empty());
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Pooling List Binder not set: Content (PoolingListBinder)"}));
}

INSTANTIATE_TEST_SUITE_P(Missing, PoolingMissingTest,
                         testing::Values(MissingCase{"Templates", true, false},
                                         MissingCase{"ScrollView", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolingListBinderTest, DestroyingTheBinderRemovesOnlyItsOwnScrollListener) {
    Start(5);
    int heard = 0;
    auto other = scroll->OnValueChanged().Connect(
        Engine::Delegate<void(Engine::Vector2)>([&heard](Engine::Vector2) { ++heard; }));
    // One listener is the binder's and one is the test's, which must go on hearing the scroll view
    // after the binder is gone.
    EXPECT_EQ(scroll->OnValueChanged().Count(), 2u);
    scene.DestroyImmediate(binder);
    EXPECT_EQ(scroll->OnValueChanged().Count(), 1u);
    scroll->OnValueChanged().Invoke({0, 0});
    EXPECT_EQ(heard, 1);
}

TEST_F(PoolingListBinderTest, TheLayoutPropertiesAreFoundByInterfaceAndLayTheListOutAgain) {
    Start(3);
    auto* layout = content->GetNode()->GetComponent<IRectTransformLayout>();
    ASSERT_EQ(layout, static_cast<IRectTransformLayout*>(binder));
    layout->SetSpacing(10);
    // Each setter lays the list out at once, without a frame. Row 2 ends at -(3 * 100 + 2 * 10) =
    // -320, and the final height is 4 + 320 + 6 = 330.
    EXPECT_FLOAT_EQ(binder->Placeholders()[2]->Rect.y, -320);
    layout->SetExtraPaddingStart(4);
    EXPECT_FLOAT_EQ(binder->Placeholders()[0]->Rect.y, -104);
    layout->SetExtraPaddingEnd(6);
    EXPECT_FLOAT_EQ(content->Size().y, 330);
    EXPECT_FLOAT_EQ(layout->Spacing(), 10);
    EXPECT_FLOAT_EQ(layout->ExtraPaddingStart(), 4);
    EXPECT_FLOAT_EQ(layout->ExtraPaddingEnd(), 6);
}

TEST_F(PoolingListBinderTest, AnEndlessListWrapsItsPlaceholdersAroundTheContentLength) {
    scroll->SetMovementType(Engine::MovementType::Unrestricted);
    Start(10);
    float length = content->Size().y;
    EXPECT_FLOAT_EQ(length, 10 * ITEM_HEIGHT);
    std::set<int32_t> atTop = HeldIndexes();
    // Guards the comparison below, which two empty sets would also pass.
    EXPECT_FALSE(atTop.empty());
    ScrollTo(length);
    EXPECT_EQ(HeldIndexes(), atTop) << "one period further shows the same elements";
    ScrollTo(2.5f * length);
    for (const auto& instance : binder->VisibleItems()) {
        // Adding the content's offset gives the position relative to the viewport's top. At offset
        // 2500 even the last row, centred at -950 before wrapping, would lie at 1550, far above
        // the limit of 100.
        float y = instance->GetNode()->LocalPosition().y + content->AnchoredPosition().y;
        EXPECT_LE(y, ITEM_HEIGHT);
        EXPECT_GE(y, -ITEM_HEIGHT - VIEW_HEIGHT);
    }
    EXPECT_GE(binder->VisibleItems().size(), 3u);
}

// A row scrolled sideways: the viewport and the content pivot at their top-left corners.
class HorizontalPoolingListBinderTest : public PoolingListBinderTest {
protected:
    // Runs after the constructor has built the vertical setup and before the test calls Start, so
    // the first layout is already horizontal.
    void SetUp() override {
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        viewport->SetPivot({0, 1});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, VIEW_HEIGHT});
    }
    void ScrollSideways(float offset) {
        content->SetAnchoredPosition({-offset, 0});
        scene.Frame();
    }
    // Placeholders meeting the viewport widened by one item width on each side.
    std::set<int32_t> ExpectedInRow() const {
        std::set<int32_t> indexes;
        float offset = content->AnchoredPosition().x;
        for (const auto& placeholder : binder->Placeholders()) {
            float centre = placeholder->Rect.Center().x + offset;
            float w = placeholder->Rect.width;
            // With columns 100 wide and 10 apart the centres are 50, 160, 270, 380 at offset 0;
            // the limit is 100 + 200 = 300, so three columns count.
            if (centre >= -w && centre <= w + VIEW_WIDTH) indexes.insert(placeholder->ListIndex);
        }
        return indexes;
    }
};

TEST_F(HorizontalPoolingListBinderTest, ColumnsRunRightwardAndOnlyTheOnesInViewHoldInstances) {
    binder->_spacing = 10;
    binder->_gridConstraint = 2;
    line->GetNode()->GetComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    Start(40);
    const auto& placeholders = binder->Placeholders();
    EXPECT_FLOAT_EQ(placeholders[0]->Rect.x, 0);
    EXPECT_FLOAT_EQ(placeholders[0]->Rect.y, -100);
    EXPECT_FLOAT_EQ(placeholders[1]->Rect.x, 0);
    EXPECT_FLOAT_EQ(placeholders[1]->Rect.y, -210);
    EXPECT_FLOAT_EQ(placeholders[2]->Rect.x, 110);
    // Forty elements in columns of two make 20 columns with 19 gaps between them, 2190 in all.
    EXPECT_FLOAT_EQ(content->Size().x, 20 * 100 + 19 * 10);
    EXPECT_EQ(HeldIndexes(), ExpectedInRow());
    const float jumps[] = {1500, 40, 1900, 0, 777, 1200, 10};
    for (float offset : jumps) {
        ScrollSideways(offset);
        EXPECT_EQ(HeldIndexes(), ExpectedInRow()) << "at " << offset;
        EXPECT_EQ(ActiveEntries(), ExpectedInRow().size()) << "at " << offset;
    }
}

}  // namespace

/*
 * Runs a real scroll view frame by frame and checks that invoking an item glides the content until
 * that item is centred in the viewport, or until the content reaches the end of its range. The
 * fixture builds the viewport, the content and six items, and runs one frame before each test
 * starts. Tests then trigger an item, step frames and read the content's local x. The clock is
 * shared by the whole program, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/tweens/SetParentScrollerToThisPosition.h"

namespace Framework::Tweens {
namespace {

constexpr float STEP = 1.0f / 60;
constexpr int ITEMS = 6;
constexpr float ITEM_WIDTH = 50;

// A 100-wide viewport at x 50 of the screen holding a 300-wide row of six
// 50-wide items whose left edge starts at the viewport's: the content may
// stand anywhere from x -200 (last item at the right edge) to 0.
class SetParentScrollerToThisPositionTest : public Engine::UiTest::UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(STEP);
        // Anchors and pivot sit in the lower left corner, so the anchored x is the distance
        // between the left edges of parent and child. The same layout is reused for the content,
        // with only position and size changed.
        Engine::UiTest::RectLayout corner{{0, 0}, {0, 0}, {0, 0}, {50, 25}, {100, 50}};
        viewport = Engine::UiTest::AddRect(CanvasNode(), "Viewport", corner);
        corner.anchoredPosition = {0, 0};
        corner.sizeDelta = {ITEM_WIDTH * ITEMS, 50};
        content = Engine::UiTest::AddRect(viewport->GetNode(), "Content", corner);
        for (int i = 0; i < ITEMS; ++i) {
            // The pivot is in the item's middle, so the anchored x is the item's centre: 50 * (2 +
            // 0.5) = 125 for item 2.
            Engine::RectTransform* item =
                Engine::UiTest::AddRect(content->GetNode(), "Item " + std::to_string(i),
                                        {{0, 0},
                                         {0, 0},
                                         {0.5f, 0.5f},
                                         {ITEM_WIDTH * (static_cast<float>(i) + 0.5f), 25},
                                         {ITEM_WIDTH, 50}});
            items.push_back(item->GetNode()->AddComponent<SetParentScrollerToThisPosition>());
        }
        scroll = viewport->GetNode()->AddComponent<Engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetMovementType(Engine::MovementType::Clamped);
        scene.Frame();
    }
    void TearDown() override {
        Engine::Time::Reset();
        UiSceneTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame();
    }
    // Comparable with the anchored x the tests set, since the viewport and the content both have
    // their pivot and anchors in the corner.
    float ContentX() const { return content->GetNode()->LocalPosition().x; }

    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    std::vector<SetParentScrollerToThisPosition*> items;
};

// One glide: the item invoked, and the content's x before and after it.
struct CentreCase {
    std::string name;
    int item;
    float startX;
    float endX;
    bool stillGlidingAfterTwoThirds;  // a clamped glide stops as soon as it meets the edge
};

class SetParentScrollerCentreTest : public SetParentScrollerToThisPositionTest,
                                    public testing::WithParamInterface<CentreCase> {};

TEST_P(SetParentScrollerCentreTest, TheContentGlidesTheItemToTheViewportsMiddleWithinItsRange) {
    const CentreCase& c = GetParam();
    content->SetAnchoredPosition({c.startX, 0});
    items[static_cast<size_t>(c.item)]->_invoke->Invoke();
    TweenerManager* tweener = items[static_cast<size_t>(c.item)]->Tweener();
    ASSERT_NE(tweener, nullptr);
    EXPECT_EQ(tweener->Transform(), content->GetNode());
    EXPECT_EQ(tweener->Equation(), EquationEnum::CubicEaseOut);
    EXPECT_FLOAT_EQ(tweener->DurationInSeconds(), SetParentScrollerToThisPosition::DURATION);
    // 12 frames of 1/60 s are 0.2 s, and the 24 after them bring the total to 0.6 s, by which time
    // the glide must be over.
    Frames(12);
    EXPECT_EQ(tweener->IsTweening(), c.stillGlidingAfterTwoThirds);
    Frames(24);
    EXPECT_FALSE(tweener->IsTweening());
    EXPECT_NEAR(ContentX(), c.endX, 1e-2f);
}

// Centring item i needs x = 50 - 50 * (i + 0.5). That is -75 for item 2 and -125 for item 3, both
// within -200..0. Item 5 would need -225 and item 0 would need 25, so they end at -200 and 0. Two
// thirds of the way through, a cubic ease out has covered 1 - 1/27, about 96%, which is already
// past the edge in both clamped cases.
INSTANTIATE_TEST_SUITE_P(Items, SetParentScrollerCentreTest,
                         testing::Values(CentreCase{"AMiddleItemComesToTheMiddle", 2, 0, 50 - 125, true},
                                         CentreCase{"FromFurtherOnItGlidesBack", 3, -200, 50 - 175, true},
                                         CentreCase{"TheLastItemOfAShortListStopsAtTheEnd", 5, 0, -200,
                                                    false},
                                         CentreCase{"TheFirstItemStopsAtTheStart", 0, -150, 0, false}),
                         [](const testing::TestParamInfo<CentreCase>& info) { return info.param.name; });

TEST_F(SetParentScrollerToThisPositionTest, TheScrollViewIsFoundOnceAndTheManagerKeptForTheNextGlide) {
    items[2]->Invoke();
    TweenerManager* first = items[2]->Tweener();
    EXPECT_EQ(items[2]->_scrollRect.Get(), scroll);
    Frames(30);
    // Puts the content back at the start, so that the second glide has the full way to -75 to
    // cover again.
    content->SetAnchoredPosition({0, 0});
    items[2]->Invoke();
    EXPECT_EQ(items[2]->Tweener(), first);
    Frames(30);
    EXPECT_NEAR(ContentX(), -75, 1e-2f);
}

TEST_F(SetParentScrollerToThisPositionTest, OutsideAScrollViewNothingHappens) {
    auto* loose = CanvasNode()->CreateChild("Loose")->AddComponent<SetParentScrollerToThisPosition>();
    loose->Invoke();
    EXPECT_EQ(loose->Tweener(), nullptr);
}

// The tweener must not outlive the item that started it, or the content would go on moving with no
// owner.
TEST_F(SetParentScrollerToThisPositionTest, DestroyingTheItemMidGlideEndsTheGlide) {
    items[3]->Invoke();
    Frames(3);
    // Destroyed at the end of the next frame.
    scene.Destroy(items[3]->GetNode());
    Frames(1);
    // Read after the frame that removes the item, so movement made during that frame is not
    // counted against the test.
    float x = ContentX();
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), x);
}

}  // namespace
}  // namespace Framework::Tweens

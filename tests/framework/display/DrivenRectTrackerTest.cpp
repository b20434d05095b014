// The record of the rectangle properties a layout claims.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/DrivenRectTracker.h"

namespace {

using Engine::RectTransform;
using Framework::Display::DrivenRectProperty;
using Framework::Display::DrivenRectTracker;

// Checks how claims are stored, joined on reading, and dropped when a rectangle is destroyed or
// the tracker is cleared.
TEST(DrivenRectTrackerTest, MergesClaimsPerRectangleAndForgetsDestroyedOnes) {
    Engine::Scene scene;
    auto* first = scene.CreateNode("First")->AddComponent<RectTransform>();
    auto* second = scene.CreateNode("Second")->AddComponent<RectTransform>();
    DrivenRectTracker tracker;
    EXPECT_TRUE(tracker.IsEmpty());
    tracker.Add(*first, DrivenRectProperty::SizeDeltaX);
    tracker.Add(*first, DrivenRectProperty::SizeDeltaY);
    tracker.Add(*second, DrivenRectProperty::AnchorsX);
    // This claim follows one for the other rectangle, so it opens a third entry instead of joining
    // the first. PropertiesOf still has to gather both entries of this rectangle.
    tracker.Add(*first, DrivenRectProperty::AnchoredPositionY);
    EXPECT_EQ(tracker.Count(), 3u) << "only claims in a row share an entry";
    EXPECT_EQ(tracker.PropertiesOf(*first),
              DrivenRectProperty::SizeDelta | DrivenRectProperty::AnchoredPositionY);
    EXPECT_EQ(tracker.PropertiesOf(*second), DrivenRectProperty::AnchorMinX | DrivenRectProperty::AnchorMaxX);

    scene.DestroyImmediate(second->GetNode());
    // Created straight after the destruction, when the new rectangle may get the old one's
    // address. It must not inherit the claims recorded for the destroyed one.
    auto* third = scene.CreateNode("Third")->AddComponent<RectTransform>();
    EXPECT_EQ(tracker.PropertiesOf(*third), DrivenRectProperty::None);

    tracker.Clear();
    EXPECT_TRUE(tracker.IsEmpty());
    EXPECT_EQ(tracker.PropertiesOf(*first), DrivenRectProperty::None);
}

}  // namespace

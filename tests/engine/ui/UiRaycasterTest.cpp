/*
 * Checks which graphics a raycast through a screen point returns and in what order, topmost first.
 * The parameterised test builds the same small interface for each case, lets the case alter it
 * through Nodes, then casts at the case's point and compares node names. The alteration has to
 * come before the cast, since the hits reflect the scene as it then stands. A second fixture
 * checks the fields of the results and a scene without graphics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine {
namespace {

using UiTest::AddRect;
using UiTest::RectLayout;

// Accepts only points left of a screen x.
class LeftOfFilter : public Component, public IHitFilter {
    ENGINE_TYPE(LeftOfFilter, Component, IHitFilter)
public:
    // The comparison is strict: with limit 100 a point at x 75 passes, while 100 itself and 125
    // are refused. The camera plays no part.
    bool IsHit(Vector2 screenPoint, const Camera*) override { return screenPoint.x < limit; }
    // Left at 0, the filter refuses all points on the screen, since their x is 0 or more; the
    // disabled-filter case relies on that.
    float limit = 0;
};

// On a 200 × 100 screen, in drawing order:
//   Back        the whole screen
//   Front       x 70..130, y 20..80, with FrontChild x 90..110, y 40..60
//   Viewport    x 0..50, y 0..50, a RectMask holding Content x 0..100, y 0..50
struct Nodes {
    Node* back;
    Node* front;
    Node* frontChild;
    Node* viewport;
    Node* content;
    Node* canvas;
    Scene* scene;
};

struct RaycastCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits or underscores.
    const char* name;
    // May be empty, which leaves the interface as built; calling an empty std::function would
    // throw, so the test checks first.
    std::function<void(Nodes&)> arrange;
    Vector2 point;
    std::vector<std::string> expected;  // node names, topmost first
};

class UiRaycasterTableTest : public UiTest::UiSceneTest, public testing::WithParamInterface<RaycastCase> {
protected:
    Node* AddImage(Node* parent, const std::string& name, const RectLayout& layout) {
        Node* node = AddRect(parent, name, layout)->GetNode();
        node->AddComponent<Image>();
        return node;
    }
};

TEST_P(UiRaycasterTableTest, FindsTheGraphicsUnderThePointTopmostFirst) {
    const RaycastCase& c = GetParam();
    Nodes nodes{};
    nodes.scene = &scene;
    nodes.canvas = CanvasNode();
    nodes.back = AddImage(CanvasNode(), "Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Centred anchors and pivot put the 60 × 60 square around (100, 50), hence x 70..130 and y
    // 20..80.
    nodes.front =
        AddImage(CanvasNode(), "Front", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}});
    nodes.frontChild =
        AddImage(nodes.front, "FrontChild", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    // The viewport gets no graphic, so it clips its content but does not turn up in the hits
    // itself.
    nodes.viewport = AddRect(CanvasNode(), "Viewport", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}})->GetNode();
    nodes.viewport->AddComponent<RectMask>();
    // Twice as wide as the viewport, so x 50..100 lies inside its own rectangle yet is cut off by
    // the mask.
    nodes.content = AddImage(nodes.viewport, "Content", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}});
    if (c.arrange) c.arrange(nodes);

    std::vector<std::string> names;
    for (const RaycastResult& hit : UiRaycaster::RaycastAll(scene, c.point))
        names.push_back(hit.node->Name());
    EXPECT_EQ(names, c.expected);
}

CanvasGroup* AddGroup(Node* node) {
    return node->AddComponent<CanvasGroup>();
}

// The points are chosen by region: (100, 50) lies in Back, Front and FrontChild; (75, 75) and
// (125, 75) miss FrontChild; (80, 30) lies in Front and in the part of Content that the mask cuts
// off.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRaycasterTableTest,
    testing::Values(
        RaycastCase{"EveryHitTopmostFirst", nullptr, {100, 50}, {"FrontChild", "Front", "Back"}},
        RaycastCase{"OnlyWhatLiesUnderThePoint", nullptr, {75, 75}, {"Front", "Back"}},
        RaycastCase{"RaycastTargetOffLetsThePointerThrough",
                    [](Nodes& n) { n.front->GetComponent<Image>()->SetRaycastTarget(false); },
                    {100, 50},
                    {"FrontChild", "Back"}},
        RaycastCase{"AGroupThatDoesNotBlockLetsItsWholeSubtreeThrough",
                    [](Nodes& n) { AddGroup(n.front)->SetBlocksRaycasts(false); },
                    {100, 50},
                    {"Back"}},
        RaycastCase{"AGroupIgnoringParentGroupsBlocksAgain",
                    [](Nodes& n) {
                        // The child's group does not take over the setting above it, so FrontChild
                        // is hit again while Front itself still lets the pointer through.
                        AddGroup(n.front)->SetBlocksRaycasts(false);
                        AddGroup(n.frontChild)->SetIgnoreParentGroups(true);
                    },
                    {100, 50},
                    {"FrontChild", "Back"}},
        RaycastCase{"ADisabledGroupChangesNothing",
                    [](Nodes& n) {
                        CanvasGroup* group = AddGroup(n.front);
                        group->SetBlocksRaycasts(false);
                        group->SetEnabled(false);
                    },
                    {100, 50},
                    {"FrontChild", "Front", "Back"}},
        RaycastCase{"AnInvisibleGroupStillTakesHits",
                    [](Nodes& n) { AddGroup(n.front)->SetAlpha(0); },
                    {100, 50},
                    {"FrontChild", "Front", "Back"}},
        RaycastCase{"AHitFilterMayRefuse",
                    [](Nodes& n) { n.front->AddComponent<LeftOfFilter>()->limit = 100; },
                    {125, 75},
                    {"Back"}},
        RaycastCase{"AHitFilterMayAccept",
                    [](Nodes& n) { n.front->AddComponent<LeftOfFilter>()->limit = 100; },
                    {75, 75},
                    {"Front", "Back"}},
        RaycastCase{"ADisabledHitFilterIsNotAsked",
                    [](Nodes& n) {
                        // The limit stays 0, so the filter would refuse x 125 if it were asked;
                        // Front among the hits shows that it was not.
                        auto* filter = n.front->AddComponent<LeftOfFilter>();
                        filter->SetEnabled(false);
                    },
                    {125, 75},
                    {"Front", "Back"}},
        RaycastCase{"InsideAMaskCounts", nullptr, {20, 20}, {"Content", "Back"}},
        RaycastCase{"OutsideAnEnclosingMaskDoesNotCount", nullptr, {80, 30}, {"Front", "Back"}},
        RaycastCase{"ADisabledMaskClipsNothing",
                    [](Nodes& n) { n.viewport->GetComponent<RectMask>()->SetEnabled(false); },
                    {80, 30},
                    {"Content", "Front", "Back"}},
        RaycastCase{"AnInactiveNodeAndItsChildrenAreSkipped",
                    [](Nodes& n) { n.front->SetActive(false); },
                    {100, 50},
                    {"Back"}},
        RaycastCase{"ADisabledGraphicIsSkipped",
                    [](Nodes& n) { n.front->GetComponent<Image>()->SetEnabled(false); },
                    {100, 50},
                    {"FrontChild", "Back"}},
        RaycastCase{
            "AnInvisibleHitGraphicTakesHits",
            [](Nodes& n) {
                // Added last under the canvas, the full-screen catcher is drawn after the others
                // and so comes first in the hits.
                Node* catcher =
                    AddRect(n.canvas, "Catcher", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetNode();
                catcher->AddComponent<HitGraphic>();
            },
            {100, 50},
            {"Catcher", "FrontChild", "Front", "Back"}},
        RaycastCase{
            "ACanvasWithALowerSortingOrderLiesBelow",
            [](Nodes& n) {
                // Although created after the first canvas, this one sorts below it through its
                // order of -1, so its full-screen Cover comes last.
                Node* overlay = n.scene->CreateNode("Overlay");
                overlay->AddComponent<RectTransform>();
                auto* canvas = overlay->AddComponent<Canvas>();
                canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
                canvas->SetReferenceResolution({200, 100});
                canvas->SetSortingOrder(-1);
                Node* cover =
                    AddRect(overlay, "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetNode();
                cover->AddComponent<Image>();
            },
            {100, 50},
            {"FrontChild", "Front", "Back", "Cover"}},
        RaycastCase{"ANestedCanvasThatOverridesSortingDrawsByItsOwnOrder",
                    [](Nodes& n) {
                        // Back is the first child and would lie lowest; its own canvas with order
                        // 5 lifts it above its siblings, which stay on the root canvas.
                        auto* nested = n.back->AddComponent<Canvas>();
                        nested->SetOverrideSorting(true);
                        nested->SetSortingOrder(5);
                    },
                    {100, 50},
                    {"Back", "FrontChild", "Front"}}),
    [](const testing::TestParamInfo<RaycastCase>& info) { return info.param.name; });

class UiRaycasterTest : public UiTest::UiSceneTest {};

TEST_F(UiRaycasterTest, ResultsCarryThePointAndTheirDrawingOrder) {
    Node* below = AddRect(CanvasNode(), "Below", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetNode();
    auto* belowImage = below->AddComponent<Image>();
    // The default layout is 100 × 100 around the centre, x 50..150 and y 0..100, so the point lies
    // in both images.
    Node* above = AddRect(CanvasNode(), "Above", {})->GetNode();
    auto* aboveImage = above->AddComponent<Image>();
    auto hits = UiRaycaster::RaycastAll(scene, {100, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, aboveImage);
    EXPECT_EQ(hits[1].graphic, belowImage);
    EXPECT_GT(hits[0].order, hits[1].order);
    EXPECT_EQ(hits[0].screenPosition, Vector2(100, 50));
    // Reordering siblings reorders the hits.
    above->SetAsFirstSibling();
    hits = UiRaycaster::RaycastAll(scene, {100, 50});
    ASSERT_EQ(hits.size(), 2u);
    // Above is now drawn first, which leaves Below on top.
    EXPECT_EQ(hits[0].node, below);
}

// The fixture's canvas exists here, but a canvas without graphics gives nothing to hit.
TEST_F(UiRaycasterTest, AnEmptySceneHasNoHits) {
    EXPECT_TRUE(UiRaycaster::RaycastAll(scene, {100, 50}).empty());
}

}  // namespace
}  // namespace Engine

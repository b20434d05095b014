// Which node hears what, through the real interface raycaster. On the 200 × 100 screen:
//   Back      the whole screen, no handlers
//   Panel     x 20..120, y 10..90, holding Button x 40..80, y 30..70
//   Overlay   x 100..180, y 10..90, drawn after Panel, so on top where they overlap (x 100..120)
#include <gtest/gtest.h>

#include <functional>

#include "PointerTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::PointerTest {
namespace {

// Turns down every point, so a node carrying it is skipped by the raycast even where its rectangle
// contains the pointer.
class RefuseAll : public Component, public IHitFilter {
public:
    bool IsHit(Vector2, const Camera*) override { return false; }
};

struct Nodes {
    Node* back;
    Node* panel;
    Node* button;
    Node* overlay;
};

// One pointer action at a screen pixel position. The test plays each step as one frame of its own.
struct Step {
    enum Kind { Down, Move, Up } kind;
    Vector2 at;
};

// One scenario. `arrange` runs once the four boxes exist and adds the handlers. `expected` is the
// whole journal in order, so an empty one demands that nobody hears anything. `name` becomes part
// of the test's name, so GoogleTest needs it to be unique and made of letters, digits and
// underscores.
struct RoutingCase {
    const char* name;
    std::function<void(Nodes&, Journal&)> arrange;
    std::vector<Step> steps;
    Journal expected;
};

// Adds a recorder and ties it to the journal, without which its lines would be dropped. It returns
// the recorder so that a case can change it further, as the disabled-handler case does.
template <class R>
R* With(Node* node, Journal& journal) {
    R* recorder = node->AddComponent<R>();
    recorder->journal = &journal;
    return recorder;
}

// x 110 lies in both Panel (20..120) and Overlay (100..180), so the draw order decides who is hit.
const Vector2 OVERLAP{110, 50};
// The centre of Button. The drag cases move at most 15 pixels right, to x 75, which is still
// inside 40..80, so a lost click there is due to the drag and not to leaving the node.
const Vector2 BUTTON{60, 50};
const Vector2 PANEL_ONLY{30, 50};
const Vector2 OVERLAY_ONLY{150, 50};
// y 95 lies beyond the y 90 edge that Panel and Overlay share, which leaves Back as the only box
// there.
const Vector2 BACK_ONLY{10, 95};

// Press and release at the same point, which the test plays as two separate frames.
std::vector<Step> Tap(Vector2 at) {
    return {{Step::Down, at}, {Step::Up, at}};
}

class PointerRoutingTest : public PointerSceneTest, public testing::WithParamInterface<RoutingCase> {};

TEST_P(PointerRoutingTest, SendsEachEventToTheRightNode) {
    const RoutingCase& c = GetParam();
    Nodes nodes{};
    nodes.back = AddBox(canvas->GetNode(), "Back", {0, 0, 200, 100});
    nodes.panel = AddBox(canvas->GetNode(), "Panel", {20, 10, 100, 80});
    // Given in screen pixels like the others, although it is a child of Panel; AddBox turns it
    // into an offset of 20,20 from Panel's corner.
    nodes.button = AddBox(nodes.panel, "Button", {40, 30, 40, 40});
    nodes.overlay = AddBox(canvas->GetNode(), "Overlay", {100, 10, 80, 80});
    // The handlers must be in place before the first step, since each step runs a frame at once.
    c.arrange(nodes, journal);
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::Down:
                MouseDown(step.at);
                break;
            case Step::Move:
                MouseMove(step.at);
                break;
            case Step::Up:
                MouseUp(step.at);
                break;
        }
    }
    // Comparing whole vectors makes a missing, an extra or a reordered event fail alike.
    EXPECT_EQ(journal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRoutingTest,
    testing::Values(
        RoutingCase{"TopmostWins",
                    [](Nodes& n, Journal& j) {
                        With<Clickable>(n.panel, j);
                        With<Clickable>(n.overlay, j);
                    },
                    Tap(OVERLAP),
                    {"Overlay click"}},
        RoutingCase{"TheTopmostNodeBlocksEvenWithoutHandlers",
                    [](Nodes& n, Journal& j) { With<Clickable>(n.panel, j); },
                    Tap(OVERLAP),
                    {}},
        RoutingCase{"RaycastTargetOffLetsThePointerThrough",
                    [](Nodes& n, Journal& j) {
                        With<Clickable>(n.panel, j);
                        With<Clickable>(n.overlay, j);
                        // Overlay keeps its Clickable in this case and the next two. Its silence
                        // therefore shows that the raycast passed it by, unlike the case above,
                        // where Overlay has no handler and still swallows the click.
                        n.overlay->GetComponent<Image>()->SetRaycastTarget(false);
                    },
                    Tap(OVERLAP),
                    {"Panel click"}},
        RoutingCase{"AGroupThatDoesNotBlockRaycastsLetsThePointerThrough",
                    [](Nodes& n, Journal& j) {
                        With<Clickable>(n.panel, j);
                        With<Clickable>(n.overlay, j);
                        n.overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                    },
                    Tap(OVERLAP),
                    {"Panel click"}},
        RoutingCase{"AHitFilterThatRefusesLetsThePointerThrough",
                    [](Nodes& n, Journal& j) {
                        With<Clickable>(n.panel, j);
                        With<Clickable>(n.overlay, j);
                        n.overlay->AddComponent<RefuseAll>();
                    },
                    Tap(OVERLAP),
                    {"Panel click"}},
        RoutingCase{"AncestorsReceiveWhatTheHitNodeDoesNotHandle",
                    [](Nodes& n, Journal& j) {
                        // Each kind of event looks for its handler separately. Button has none for
                        // down and up, so these climb to Panel, while the click stops at Button.
                        With<Clickable>(n.button, j);
                        With<Pressable>(n.panel, j);
                    },
                    Tap(BUTTON),
                    {"Panel down", "Panel up", "Button click"}},
        RoutingCase{"ADisabledHandlerIsPassedOverForItsAncestor",
                    [](Nodes& n, Journal& j) {
                        With<Clickable>(n.button, j)->SetEnabled(false);
                        With<Clickable>(n.panel, j);
                    },
                    Tap(BUTTON),
                    {"Panel click"}},
        RoutingCase{"EveryHandlerOnTheNodeHearsTheEvent",
                    [](Nodes& n, Journal& j) {
                        // The two recorders are separate components on one node. The expected
                        // order also fixes that the up comes before the click.
                        With<Clickable>(n.button, j);
                        With<Pressable>(n.button, j);
                    },
                    Tap(BUTTON),
                    {"Button down", "Button up", "Button click"}},
        RoutingCase{
            "AMoveBelowTheDragThresholdStillClicks",
            [](Nodes& n, Journal& j) {
                // Together with the next case this brackets the threshold: a move of 9 pixels
                // still clicks, one of 12 drags.
                With<Clickable>(n.button, j);
                With<Draggable>(n.panel, j);
            },
            {{Step::Down, BUTTON}, {Step::Move, BUTTON + Vector2{9, 0}}, {Step::Up, BUTTON + Vector2{9, 0}}},
            {"Button click"}},
        RoutingCase{"AMovePastTheThresholdDragsWithThePixelDeltaAndCancelsTheClick",
                    [](Nodes& n, Journal& j) {
                        // The first move, 6 pixels from the press, sends nothing. The second
                        // reaches 12, so the drag begins and reports that frame's own step, 12 - 6
                        // = 6, not the full distance. The third reports 0,-5. The release ends the
                        // drag without a click, although the pointer is still over Button.
                        With<Clickable>(n.button, j);
                        With<Draggable>(n.panel, j);
                    },
                    {{Step::Down, BUTTON},
                     {Step::Move, BUTTON + Vector2{6, 0}},
                     {Step::Move, BUTTON + Vector2{12, 0}},
                     {Step::Move, BUTTON + Vector2{12, -5}},
                     {Step::Up, BUTTON + Vector2{12, -5}}},
                    {"Panel begin-drag", "Panel drag 6,0", "Panel drag 0,-5", "Panel end-drag"}},
        RoutingCase{"APressedNodeHearsTheUpWhenADragTakesOver",
                    [](Nodes& n, Journal& j) {
                        // A single jump of 15 pixels starts the drag. Button gets its up between
                        // begin-drag and the first drag, and the real release later brings it no
                        // second one.
                        With<Pressable>(n.button, j);
                        With<Draggable>(n.panel, j);
                    },
                    {{Step::Down, BUTTON},
                     {Step::Move, BUTTON + Vector2{15, 0}},
                     {Step::Up, BUTTON + Vector2{15, 0}}},
                    {"Button down", "Panel begin-drag", "Button up", "Panel drag 15,0", "Panel end-drag"}},
        RoutingCase{"AReleaseOverAnotherNodeIsNoClick",
                    [](Nodes& n, Journal& j) { With<Clickable>(n.button, j); },
                    {{Step::Down, BUTTON}, {Step::Move, BACK_ONLY}, {Step::Up, BACK_ONLY}},
                    {}},
        RoutingCase{
            "EnterAndExitFollowThePointerUpTheTree",
            [](Nodes& n, Journal& j) {
                // Entering Button tells Button first, then Panel as its ancestor. Moving to bare
                // Panel sends only Button's exit, because Panel stays under the pointer. Moving on
                // to Overlay sends Panel's exit before Overlay's enter.
                With<Hoverable>(n.panel, j);
                With<Hoverable>(n.button, j);
                With<Hoverable>(n.overlay, j);
            },
            {{Step::Move, BUTTON},
             {Step::Move, PANEL_ONLY},
             {Step::Move, OVERLAY_ONLY},
             {Step::Move, BACK_ONLY}},
            {"Button enter", "Panel enter", "Button exit", "Panel exit", "Overlay enter", "Overlay exit"}}),
    [](const testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine::PointerTest

// The components that set rectangle values from states, observed floats and another rectangle.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/binders/BindersTypes.h"
#include "framework/display/DisplayTypes.h"
#include "framework/display/RectTransformMatchSize.h"
#include "framework/display/RectTransformSizeBinder.h"
#include "framework/display/RectTransformStatesBinder.h"
#include "framework/mvvm/FloatVM.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Framework::Display::DrivenRectProperty;
using Framework::Mvvm::FloatVM;
using Framework::Mvvm::Observer;
using namespace Framework::Display;

// Gives every test a canvas of 400 × 300 with its own scene. Tests that involve stretched
// rectangles derive their expected sizes from this canvas.
class RectBindersTest : public ::testing::Test {
protected:
    // The template test names its components by type, which needs these registrations. The derived
    // fixtures are suites of their own and inherit this function, so it can run several times in
    // one process.
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        RegisterDisplayTypes();
    }
    void SetUp() override {
        Engine::Node* canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<RectTransform>();
        canvas->SetSizeDelta({400, 300});
    }
    // Rebuild requests are kept statically. They are dropped here, while the scene and its
    // rectangles still exist, so that none reaches the next test.
    void TearDown() override { Engine::LayoutRebuilder::Clear(); }
    // Without a parent the rectangle goes under the canvas. It keeps its default size delta of 100
    // × 100, which later tests count on.
    RectTransform* AddRect(const char* name, Engine::Node* parent = nullptr) {
        Engine::Node* node = scene.CreateNode(name, parent ? parent : canvas->GetNode());
        return node->AddComponent<RectTransform>();
    }

    Engine::Scene scene;
    RectTransform* canvas = nullptr;
};

// --- RectTransformStatesBinder

class OpenRectBinder : public RectTransformStatesBinder {
public:
    using RectTransformStatesBinder::OnProperties;
};

// What each property drives, read back from the rectangle and its node.
const std::array<std::function<float(const RectTransform&)>, 17> READERS = {
    [](const RectTransform& r) { return r.AnchoredPosition().x; },             // 0
    [](const RectTransform& r) { return r.AnchoredPosition().y; },             // 1
    [](const RectTransform& r) { return r.GetNode()->LocalEulerAngles().z; },  // 2
    [](const RectTransform& r) { return r.GetNode()->LocalScale().x; },        // 3
    [](const RectTransform& r) { return r.GetNode()->LocalScale().y; },        // 4
    [](const RectTransform& r) { return r.Pivot().x; },                        // 5
    [](const RectTransform& r) { return r.Pivot().y; },                        // 6
    [](const RectTransform& r) { return r.AnchorMin().x; },                    // 7
    [](const RectTransform& r) { return r.AnchorMin().y; },                    // 8
    [](const RectTransform& r) { return r.AnchorMax().x; },                    // 9
    [](const RectTransform& r) { return r.AnchorMax().y; },                    // 10
    [](const RectTransform& r) { return r.SizeDelta().x; },                    // 11
    [](const RectTransform& r) { return r.SizeDelta().y; },                    // 12
    [](const RectTransform& r) { return r.OffsetMin().x; },                    // 13 left inset
    [](const RectTransform& r) { return -r.OffsetMax().x; },                   // 14 right inset
    [](const RectTransform& r) { return -r.OffsetMax().y; },                   // 15 top inset
    [](const RectTransform& r) { return r.OffsetMin().y; },                    // 16 bottom inset
};

// One row of the table below: a property to expose, the value it must produce, and the readers
// allowed to move with it.
struct PropertyCase {
    // Serves both as the entry in ExposedProperties and as the test's name, so it has to be
    // spelled like the property.
    const char* name;
    // An index into READERS, so reordering that array means renumbering the table.
    size_t reader;
    float value;
    // Readers that follow from the change (the insets move with the position,
    // the pivot and the size delta; an inset moves the position and size delta).
    std::vector<size_t> alsoChanged;
};

// Runs the same body once for each row of the table, on top of the canvas fixture.
class RectTransformStatesBinderPropertyTest : public RectBindersTest,
                                              public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(RectTransformStatesBinderPropertyTest, AnExposedPropertySetsItsValueAndNoOther) {
    const PropertyCase& c = GetParam();
    RectTransform* rect = AddRect("Rect");
    // Separate anchors and an uneven position and size give the rectangle a starting state unlike
    // the values set below, so a property that was applied cannot go unnoticed.
    rect->SetAnchorMin({0.3f, 0.3f});
    rect->SetAnchorMax({0.6f, 0.6f});
    rect->SetAnchoredPosition({1, 2});
    rect->SetSizeDelta({50, 60});
    auto* vm = rect->GetNode()->AddComponent<FloatVM>();
    // Differs from the plain AnchorMaxX of 0.9 below, which shows whether the number or the
    // observed value was applied.
    vm->SetModel(0.65f);
    auto* binder = rect->GetNode()->AddComponent<OpenRectBinder>();

    // Every property holds a value of its own, so one applied by mistake shows.
    RectTransformStatesBinderProperties p;
    p.AnchoredPositionX = 11;
    p.AnchoredPositionY = 12;
    p.RotationZ = 33;
    p.ScaleX = 1.5f;
    p.ScaleY = 2.5f;
    p.PivotX = 0.2f;
    p.PivotY = 0.7f;
    p.AnchorMinX = 0.1f;
    p.AnchorMinY = 0.15f;
    p.AnchorMaxX = 0.9f;
    p.AnchorMaxX_Observer = Observer(vm, "_model");
    p.AnchorMaxY = 0.95f;
    p.Width = 140;
    p.Height = 90;
    p.LeftMargin = 4;
    p.RightMargin = 6;
    p.TopMargin = 8;
    p.BottomMargin = 10;

    std::array<float, 17> before;
    // Taken after the setup and before the binder is used, as the reference for both passes.
    for (size_t i = 0; i < READERS.size(); ++i) before[i] = READERS[i](*rect);
    // First pass: with nothing exposed, a full set of values must leave the rectangle as it was.
    binder->ExposedProperties = {};
    binder->OnProperties(p);
    for (size_t i = 0; i < READERS.size(); ++i)
        EXPECT_FLOAT_EQ(READERS[i](*rect), before[i]) << "unexposed " << i;

    // Second pass: the same values with a single name exposed. The first pass changed nothing, so
    // the readings in before still hold.
    binder->ExposedProperties = {c.name};
    binder->OnProperties(p);
    for (size_t i = 0; i < READERS.size(); ++i) {
        const float now = READERS[i](*rect);
        // The property's own reader must show the new value, the listed followers may change
        // without being checked, and the remaining readers must stay put.
        if (i == c.reader) {
            EXPECT_NEAR(now, c.value, 1e-4f) << "reader " << i;
        } else if (std::find(c.alsoChanged.begin(), c.alsoChanged.end(), i) == c.alsoChanged.end()) {
            EXPECT_FLOAT_EQ(now, before[i]) << "reader " << i;
        }
    }
}

// The insets are measured from the anchors, so moving an anchor changes no other reader. Setting
// the left inset keeps the right edge: with the pivot in the middle the insets start at 1 - 25 =
// -24 and 1 + 25 = 26, and a left inset of 4 makes the size delta 22 and the position 15. That is
// why an inset row lists a position and a size reader.
INSTANTIATE_TEST_SUITE_P(
    Properties, RectTransformStatesBinderPropertyTest,
    ::testing::Values(PropertyCase{"AnchoredPositionX", 0, 11, {13, 14}},
                      PropertyCase{"AnchoredPositionY", 1, 12, {15, 16}},
                      PropertyCase{"RotationZ", 2, 33, {}}, PropertyCase{"ScaleX", 3, 1.5f, {}},
                      PropertyCase{"ScaleY", 4, 2.5f, {}}, PropertyCase{"PivotX", 5, 0.2f, {13, 14}},
                      PropertyCase{"PivotY", 6, 0.7f, {15, 16}}, PropertyCase{"AnchorMinX", 7, 0.1f, {}},
                      PropertyCase{"AnchorMinY", 8, 0.15f, {}}, PropertyCase{"AnchorMaxX", 9, 0.9f, {}},
                      PropertyCase{"AnchorMaxX_Observer", 9, 0.65f, {}},
                      PropertyCase{"AnchorMaxY", 10, 0.95f, {}}, PropertyCase{"Width", 11, 140, {13, 14}},
                      PropertyCase{"Height", 12, 90, {15, 16}}, PropertyCase{"LeftMargin", 13, 4, {0, 11}},
                      PropertyCase{"RightMargin", 14, 6, {0, 11}}, PropertyCase{"TopMargin", 15, 8, {1, 12}},
                      PropertyCase{"BottomMargin", 16, 10, {1, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectBindersTest, LaterPropertiesWinWhereTheyDriveTheSameValue) {
    RectTransform* rect = AddRect("Rect");
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    auto* vm = rect->GetNode()->AddComponent<FloatVM>();
    vm->SetModel(0.8f);
    auto* binder = rect->GetNode()->AddComponent<OpenRectBinder>();
    RectTransformStatesBinderProperties p;
    p.AnchorMaxX = 0.5f;
    p.AnchorMaxX_Observer = Observer(vm, "_model");
    p.Width = 100;
    p.LeftMargin = 15;
    p.RightMargin = 25;
    // Listed against the order in which the values are applied, so the result shows that the
    // binder's own order decides and not the order of this list.
    binder->ExposedProperties = {"RightMargin", "LeftMargin", "Width", "AnchorMaxX_Observer", "AnchorMaxX"};
    binder->OnProperties(p);
    // The observer's value comes after the number; the insets after the size delta.
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(rect->OffsetMin().x, 15);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, -25);
    // The width of 100 is overwritten by the insets: -25 - 15 = -40, relative to anchors that span
    // the parent.
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, -40);
}

// The scale belongs to the node and could be set without a rectangle, yet the binder must leave it
// alone too.
TEST_F(RectBindersTest, AStatesBinderWithoutARectangleDoesNothing) {
    Engine::Node* node = scene.CreateNode("Plain");
    auto* binder = node->AddComponent<OpenRectBinder>();
    RectTransformStatesBinderProperties p;
    p.ScaleX = 3;
    binder->ExposedProperties = {"ScaleX"};
    binder->OnProperties(p);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
}

// A panel whose state comes from the IntVM. State 1 picks the first case; the last case has no
// evaluators and serves as the default through _hasDefault. Height is given as 999 but not
// exposed, to show that it is ignored. Both cases observe the FloatVM on the same node.
constexpr const char* SLIDING = R"({
  "format": 1,
  "root": {
    "name": "Panel", "rect": { "sizeDelta": [100, 50] },
    "components": [
      { "type": "IntVM", "fields": { "_serializedValue": true, "_value": 0 } },
      { "type": "FloatVM" },
      { "type": "RectTransformStatesBinder", "fields": {
          "ExposedProperties": ["AnchoredPositionX", "Width", "AnchorMaxX_Observer"],
          "_observers": [ { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } ],
          "_hasDefault": true,
          "_casesProperties": [
            { "Evaluators": [ { "Comparer": "Equal", "States": [1] } ],
              "AnchoredPositionX": -200, "Width": 300, "Height": 999,
              "AnchorMaxX_Observer": { "_component": { "ref": ".:FloatVM" }, "_observableName": "_model" } },
            { "AnchoredPositionX": 0, "Width": 100,
              "AnchorMaxX_Observer": { "_component": { "ref": ".:FloatVM" }, "_observableName": "_model" } } ] } } ]
  }
})";

TEST_F(RectBindersTest, AuthoredStatesBinderMovesAndSizesThePanelPerState) {
    auto sliding = Engine::SceneTemplate::Parse(SLIDING, "sliding.json");
    Engine::Node* root = Engine::Instantiate(*sliding, canvas->GetNode(), &scene);
    auto* rect = root->GetComponent<RectTransform>();
    // Set before the first frame, so that the default case already finds 0.75 when it is applied.
    root->GetComponent<FloatVM>()->SetModel(0.75f);
    scene.Frame();  // starts: the default case applies
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(rect->SizeDelta(), Vector2(100, 50));
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.75f);
    // No frame follows: a changed state has to reach the rectangle within this call.
    root->GetComponent<Framework::Mvvm::IntVM>()->SetModel(1);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-200, 0));
    EXPECT_EQ(rect->SizeDelta(), Vector2(300, 50));  // Height is not exposed
}

// --- RectTransformSizeBinder

TEST_F(RectBindersTest, SizeBinderFollowsLaterValuesOfEachBoundAxis) {
    RectTransform* rect = AddRect("Bar");
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    // The anchors stretch the height over the canvas, so -10 means ten less than its height and
    // not a height of its own.
    rect->SetSizeDelta({40, -10});
    Engine::Node* source = scene.CreateNode("Source");
    auto* width = source->AddComponent<FloatVM>();
    width->SetModel(250);
    // The node is inactive while the component is added, so the observer is in place before the
    // binder is enabled and connects.
    rect->GetNode()->SetActive(false);
    auto* binder = rect->GetNode()->AddComponent<RectTransformSizeBinder>();
    binder->_width = Observer(width, "_model");
    rect->GetNode()->SetActive(true);
    scene.Frame();
    EXPECT_EQ(rect->SizeDelta(), Vector2(40, -10));  // the value current at the start is not applied
    width->SetModel(120);
    EXPECT_EQ(rect->SizeDelta(), Vector2(120, -10));  // the size delta: the height stretch stays
    // Counted while the binder is still connected, so that exactly one listener fewer is expected
    // after its destruction.
    const size_t listening = width->_model->ListenerCount();
    scene.Destroy(rect->GetNode());
    // The frame lets the requested destruction take place before the listeners are counted again.
    scene.Frame();
    EXPECT_EQ(width->_model->ListenerCount(), listening - 1) << "the destroyed binder stops listening";
    width->SetModel(60);  // reaches nothing
}

TEST_F(RectBindersTest, SizeBinderSetsTheHeightFromItsOwnObserver) {
    RectTransform* rect = AddRect("Bar");
    Engine::Node* source = scene.CreateNode("Source");
    auto* width = source->AddComponent<FloatVM>();
    auto* height = source->AddComponent<FloatVM>();
    rect->GetNode()->SetActive(false);
    // Added to an inactive node, as above, so that both observers are set before the binder
    // connects.
    auto* binder = rect->GetNode()->AddComponent<RectTransformSizeBinder>();
    binder->_width = Observer(width, "_model");
    binder->_height = Observer(height, "_model");
    rect->GetNode()->SetActive(true);
    scene.Frame();
    height->SetModel(33);
    // The width has not changed since the start, so the default of 100 stays and the height alone
    // moves.
    EXPECT_EQ(rect->SizeDelta(), Vector2(100, 33));
    width->SetModel(44);
    // The second axis keeps the 33 it received before: each observer writes its own part of the
    // size delta.
    EXPECT_EQ(rect->SizeDelta(), Vector2(44, 33));
}

// --- RectTransformMatchSize

class MatchSizeTest : public RectBindersTest {
protected:
    void SetUp() override {
        RectBindersTest::SetUp();
        // The source stretches over half the canvas width: 200 - 20 wide, 80 high.
        source = AddRect("Source");
        source->SetAnchorMin({0.25f, 0.5f});
        source->SetAnchorMax({0.75f, 0.5f});
        source->SetSizeDelta({-20, 80});
        target = AddRect("Target");
        // Switched off before the component is added, since enabling copies at once and the target
        // is not known until the last line. The tests set their options and then activate the node
        // themselves.
        source->GetNode()->SetActive(false);
        match = source->GetNode()->AddComponent<RectTransformMatchSize>();
        match->_rectTransformToChange = target;
    }

    RectTransform* source = nullptr;
    RectTransform* target = nullptr;
    RectTransformMatchSize* match = nullptr;
};

// Covers both axes and each one alone; the axis left out keeps the target's 100 and is not
// claimed.
TEST_F(MatchSizeTest, EnablingCopiesTheWidthAndHeightIntoTheTargetsSizeDelta) {
    struct Case {
        bool width, height;
        Vector2 sizeDelta;
    };
    for (const Case& c :
         {Case{true, true, {180, 80}}, Case{true, false, {180, 100}}, Case{false, true, {100, 80}}}) {
        // Puts back the starting size, as the case before has changed it.
        target->SetSizeDelta({100, 100});
        match->_affectWidth = c.width;
        match->_affectHeight = c.height;
        // The copy happens during activation, so the size is checked without running a frame.
        source->GetNode()->SetActive(true);
        EXPECT_EQ(target->SizeDelta(), c.sizeDelta);
        // The claim recorded in the tracker has to name the copied axes and no others, since it
        // tells what the match drives.
        const DrivenRectProperty claimed =
            (c.width ? DrivenRectProperty::SizeDeltaX : DrivenRectProperty::None) |
            (c.height ? DrivenRectProperty::SizeDeltaY : DrivenRectProperty::None);
        EXPECT_EQ(match->Tracker().PropertiesOf(*target), claimed);
        // Deactivating releases the claim and makes the next activation copy again, which the next
        // case needs.
        source->GetNode()->SetActive(false);
    }
}

TEST_F(MatchSizeTest, FollowsSizeChangesAtOnceAndMovesInTheNextUpdate) {
    source->GetNode()->SetActive(true);
    // Half of 600 is 300, and the size delta of -20 leaves 280. The target follows within this
    // call.
    canvas->SetSizeDelta({600, 300});  // the stretched source widens to 280
    EXPECT_EQ(target->SizeDelta(), Vector2(280, 80));

    scene.Frame();  // the first update takes the node's initial change flag
    // A size the source never has, so a later copy can be told from none at all.
    target->SetSizeDelta({1, 1});
    scene.Frame();
    EXPECT_EQ(target->SizeDelta(), Vector2(1, 1));  // nothing changed on the source
    // A move leaves the size as it is but raises the node's change flag, which the component looks
    // at in its update.
    source->GetNode()->SetLocalPosition({5, 0, 0});
    scene.Frame();
    EXPECT_EQ(target->SizeDelta(), Vector2(280, 80));
    // The update has to lower the flag after copying, or it would copy again in every frame.
    EXPECT_FALSE(source->GetNode()->HasChanged());
}

TEST_F(MatchSizeTest, SetDirtyCopiesOnlyWhileActive) {
    // The node is still inactive from the setup, so the call must leave the target at its default
    // size.
    match->SetDirty();
    EXPECT_EQ(target->SizeDelta(), Vector2(100, 100));
    source->GetNode()->SetActive(true);
    target->SetSizeDelta({1, 1});
    // Copies directly, with no frame between, and replaces the {1, 1} written after activation.
    match->SetDirty();
    EXPECT_EQ(target->SizeDelta(), Vector2(180, 80));
}

TEST_F(MatchSizeTest, DisablingReleasesTheTargetAndAsksForARebuild) {
    source->GetNode()->SetActive(true);
    // Drops requests left over from the setup and the activation, so the one found below must come
    // from disabling.
    Engine::LayoutRebuilder::Clear();
    match->SetEnabled(false);
    EXPECT_TRUE(match->Tracker().IsEmpty());
    EXPECT_EQ(match->Tracker().PropertiesOf(*target), DrivenRectProperty::None);
    EXPECT_TRUE(Engine::LayoutRebuilder::IsRebuildRequested(*source));
    canvas->SetSizeDelta({600, 300});
    // The source itself widens to 280 here, while the target keeps the size from the last copy.
    EXPECT_EQ(target->SizeDelta(), Vector2(180, 80));  // no longer followed
}

// Each copy shrinks the parent, which shrinks the stretched child, which would call for another
// copy: 280, 260, 240 and so on. The nested size change must not start a second copy.
TEST_F(RectBindersTest, AMatchOntoTheParentItStretchesOverCopiesOnceInsteadOfRecursing) {
    RectTransform* parent = AddRect("Parent");
    parent->SetSizeDelta({300, 100});
    RectTransform* child = AddRect("Child", parent->GetNode());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({-20, -20});
    // Kept inactive until the target is set, so the activation below starts the one copy that is
    // checked.
    child->GetNode()->SetActive(false);
    auto* match = child->GetNode()->AddComponent<RectTransformMatchSize>();
    match->_rectTransformToChange = parent;
    child->GetNode()->SetActive(true);
    // One copy: the parent takes the child's 280 × 80, which shrinks the child by its insets once.
    EXPECT_EQ(parent->SizeDelta(), Vector2(280, 80));
    // The child ends at 280 - 20 by 80 - 20. It no longer equals the parent's size, which is the
    // price of stopping after one copy.
    EXPECT_EQ(child->GetRect().Size(), Vector2(260, 60));
}

}  // namespace

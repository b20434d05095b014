/*
 * Runs tween operations on a rectangle in a real scene and reads the rectangle back to see what
 * moved and what stayed. A table of numeric operations goes through one parameterized test twice,
 * by direct call and by registry name, while separate tests cover the world move, the slot order
 * of composites, and a rectangle or node that is absent or destroyed. The manager is configured
 * first, then started with Tween, then stepped. The fixture sets a frame interval of 0.125, so
 * four updates reach the middle of a tween of length 1 and eight finish it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerExtensionRectTransform.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {
namespace {

using R = TweenerExtensionRectTransform;
using Engine::RectTransform;
using Testing::SetFrameInterval;
using Testing::UpdateTimes;

// Everything an operation could change on a rectangle.
enum Value { AX, AY, LEFT, RIGHT, TOP, BOTTOM, W, H, MINX, MINY, MAXX, MAXY, PX, PY, COUNT };
using Geometry = std::array<float, COUNT>;

// The order must match Value, because the tests index the result with it. The right and top
// offsets are negated, so an OffsetMax().x of 8 reads as RIGHT -8, the end used by the right edge
// row.
Geometry Read(const RectTransform& r) {
    return {r.AnchoredPosition().x,
            r.AnchoredPosition().y,
            r.OffsetMin().x,
            -r.OffsetMax().x,
            -r.OffsetMax().y,
            r.OffsetMin().y,
            r.Size().x,
            r.Size().y,
            r.AnchorMin().x,
            r.AnchorMin().y,
            r.AnchorMax().x,
            r.AnchorMax().y,
            r.Pivot().x,
            r.Pivot().y};
}

// Puts a panel with stretched anchors under a canvas rectangle. The linear equation makes the
// expected half-way value the plain mean of begin and end.
class RectOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFrameInterval(0.125f);
        Engine::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
        Engine::Node* node = scene.CreateNode("Panel", canvas);
        rect = node->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.2f, 0.3f});
        rect->SetAnchorMax({0.6f, 0.7f});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({-10, 20});
        rect->SetAnchoredPosition({5, -5});
        manager = std::make_unique<TweenerManager>(node);
        manager->SetEquation(EquationEnum::Linear);
    }
    // The frame interval is not held by the fixture, so the clock is reset before the next test.
    void TearDown() override { Engine::Time::Reset(); }

    // Members are destroyed in reverse order, so the manager goes before the scene that owns its
    // node.
    Engine::Scene scene;
    RectTransform* rect = nullptr;
    std::unique_ptr<TweenerManager> manager;
};

struct RectOperationCase {
    const char* name;  // registry name
    TweenerManager& (*operation)(TweenerManager&, float);
    Value value;
    float end;
    // A value that is neither here nor the target is not checked: the AnchoredX row leaves out
    // LEFT and RIGHT, for example.
    std::vector<Value> kept;  // what the operation leaves alone
};

struct RectOperationRow {
    RectOperationCase operation;
    // True sends the end value through SetTweenType under the registry name, false calls the
    // function pointer. Both must give the same motion.
    bool viaRegistry;
};

class RectNumberTest : public RectOperationTest, public ::testing::WithParamInterface<RectOperationRow> {};

// Takes a snapshot before configuring, then compares at half time and at the end. For AnchoredX
// the begin is 5 and the end 25, so four updates must give 15 and four more 25.
TEST_P(RectNumberTest, CapturesTheBeginWritesHalfWayAndEndsAtTheValueLeavingTheRestAlone) {
    const RectOperationCase& c = GetParam().operation;
    const Geometry before = Read(*rect);
    if (GetParam().viaRegistry) {
        TweenTypeValue value;
        value.typeName = c.name;
        value.number = c.end;
        manager->SetTweenType(value);
    } else {
        EXPECT_EQ(&c.operation(*manager, c.end), manager.get()) << "the manager is returned for chaining";
    }
    manager->Tween(1);
    UpdateTimes(*manager, 4);
    Geometry half = Read(*rect);
    EXPECT_NEAR(half[c.value], (before[c.value] + c.end) / 2, 1e-4f) << "half way from the captured begin";
    for (Value kept : c.kept) EXPECT_NEAR(half[kept], before[kept], 1e-4f) << "value " << kept << " stays";
    UpdateTimes(*manager, 4);
    EXPECT_FALSE(manager->IsTweening());
    Geometry end = Read(*rect);
    EXPECT_NEAR(end[c.value], c.end, 1e-4f);
    for (Value kept : c.kept) EXPECT_NEAR(end[kept], before[kept], 1e-4f) << "value " << kept << " stays";
}

// Must stay above RECT_OPERATIONS: both are initialized at run time, in the order of their
// definitions, and the table copies from this list.
const std::vector<Value> ANCHORS{MINX, MINY, MAXX, MAXY};
// Takes the list by value, so appending to it leaves ANCHORS as it is.
std::vector<Value> With(std::vector<Value> values, std::initializer_list<Value> more) {
    values.insert(values.end(), more);
    return values;
}

// Each row pairs a registry name with the function it must match. The end differs from the value
// set up by the fixture, so an operation that does nothing fails at half time.
const RectOperationCase RECT_OPERATIONS[] = {
    {"Move/AnchoredX", &R::RectTransformMoveToX, AX, 25, With(ANCHORS, {AY, TOP, BOTTOM, W, H, PX, PY})},
    {"Move/AnchoredY", &R::RectTransformMoveToY, AY, 15, With(ANCHORS, {AX, LEFT, RIGHT, W, H, PX, PY})},
    {"RectTransform/Edge/Left", &R::RectTransformMoveLeftEdge, LEFT, 12,
     With(ANCHORS, {RIGHT, TOP, BOTTOM, PX})},
    {"RectTransform/Edge/Right", &R::RectTransformMoveRightEdge, RIGHT, -8,
     With(ANCHORS, {LEFT, TOP, BOTTOM, PX})},
    {"RectTransform/Edge/Top", &R::RectTransformMoveTopEdge, TOP, 6,
     With(ANCHORS, {LEFT, RIGHT, BOTTOM, PY})},
    {"RectTransform/Edge/Bottom", &R::RectTransformMoveBottomEdge, BOTTOM, 4,
     With(ANCHORS, {LEFT, RIGHT, TOP, PY})},
    {"RectTransform/Size/Width", &R::RectTransformSizeWidth, W, 30,
     With(ANCHORS, {AX, AY, H, TOP, BOTTOM, PX, PY})},
    {"RectTransform/Size/Height", &R::RectTransformSizeHeight, H, 90,
     With(ANCHORS, {AX, AY, W, LEFT, RIGHT, PX, PY})},
    {"RectTransform/Anchor/X/Max",
     &R::RectTransformAnchorMaxX,
     MAXX,
     0.9f,
     {MINX, MINY, MAXY, AX, AY, PX, PY}},
    {"RectTransform/Anchor/X/Min", &R::RectTransformAnchorMinX, MINX, 0, {MAXX, MINY, MAXY, AX, AY, PX, PY}},
    {"RectTransform/Anchor/Y/Max", &R::RectTransformAnchorMaxY, MAXY, 1, {MINX, MAXX, MINY, AX, AY, PX, PY}},
    {"RectTransform/Anchor/Y/Min",
     &R::RectTransformAnchorMinY,
     MINY,
     0.1f,
     {MINX, MAXX, MAXY, AX, AY, PX, PY}},
    {"RectTransform/Pivot/X", &R::RectTransformPivotX, PX, 1, With(ANCHORS, {AX, AY, W, H, PY})},
    // From a pivot (0, 0.5): y goes from 0.5 to 1, x stays 0.
    {"RectTransform/Pivot/Y", &R::RectTransformPivotY, PY, 1, With(ANCHORS, {AX, AY, W, H, PX})},
};

// Yields the whole table as direct calls, then again by name: 14 operations give 28 rows. Rows
// hold copies of the cases.
std::vector<RectOperationRow> Rows() {
    std::vector<RectOperationRow> rows;
    for (bool viaRegistry : {false, true})
        for (const RectOperationCase& c : RECT_OPERATIONS) rows.push_back({c, viaRegistry});
    return rows;
}

// Test names may hold only letters, digits and underscores, so slashes are replaced. The suffix
// keeps the two runs of one operation apart, as in Move_AnchoredX_Direct and
// Move_AnchoredX_ByName.
INSTANTIATE_TEST_SUITE_P(Operations, RectNumberTest, ::testing::ValuesIn(Rows()), [](const auto& info) {
    std::string name = info.param.operation.name;
    for (char& ch : name)
        if (ch == '/') ch = '_';
    return name + (info.param.viaRegistry ? "_ByName" : "_Direct");
});

// Pivot y starts at 0.5, so half way to 1 is 0.75. Pivot x must stay at the 0 from SetUp.
TEST_F(RectOperationTest, PivotYFromTheMiddleToTheTop) {
    R::RectTransformPivotY(*manager, 1).Tween(1);
    UpdateTimes(*manager, 4);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 0.75f);
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0);
}

// The destination has its pivot in the lower right corner, so its centre lies 10 to the left of
// its position and 5 above it. Its depth of 7 must not carry over: the move ends at z 0.
TEST_F(RectOperationTest, WorldMoveEndsOnTheCentreOfTheDestinationAtDepthZero) {
    Engine::Node* other = scene.CreateNode("Target");
    other->SetLocalPosition({40, 30, 7});
    auto* dest = other->AddComponent<RectTransform>();
    dest->SetSizeDelta({20, 10});
    dest->SetPivot({1, 0});
    const Engine::Vector3 centre = R::PositionWithPivotOffset(*dest);
    EXPECT_NEAR(centre.x, other->Position().x - 20 * 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, other->Position().y + 10 * 0.5f, 1e-4f);

    TweenTypeValue value;
    value.typeName = "RectTransform/World/Move";
    value.obj = other;  // a node stands for its rectangle
    manager->SetTweenType(value);
    manager->Tween(1);
    UpdateTimes(*manager, 8);
    EXPECT_NEAR(manager->Transform()->Position().x, centre.x, 1e-3f);
    EXPECT_NEAR(manager->Transform()->Position().y, centre.y, 1e-3f);
    EXPECT_NEAR(manager->Transform()->Position().z, 0, 1e-4f);
}

TEST_F(RectOperationTest, CompositesFillTheirSlotsInOrder) {
    Engine::Node* other = scene.CreateNode("Target");
    auto* dest = other->AddComponent<RectTransform>();
    using T = TweenerExtensionTransform;
    struct Composite {
        void (*configure)(TweenerManager&, const RectTransform*);
        std::vector<std::string_view> slots;
    };
    const Composite composites[] = {
        {[](TweenerManager& m, const RectTransform* d) { R::RectTransformMoveToWorld(m, d); },
         {T::Move_World_X, T::Move_World_Y, T::Move_World_Z}},
        {[](TweenerManager& m, const RectTransform* d) { R::RectTransformToWorld(m, d); },
         {T::Move_World_X, T::Move_World_Y, T::Move_World_Z, T::Rotate_World_Z, T::Scale_X, T::Scale_Y,
          T::Scale_Z}},
    };
    for (const Composite& composite : composites) {
        // A new manager for each composite keeps the slots of the previous one out of the count.
        TweenerManager fresh(rect->GetNode());
        composite.configure(fresh, dest);
        // Sizes must agree before the loop indexes both lists; a mismatch ends the test here.
        ASSERT_EQ(fresh.TweenerActions().size(), composite.slots.size());
        for (size_t i = 0; i < composite.slots.size(); ++i)
            EXPECT_EQ(fresh.TweenerActions()[i].nameHashCode,
                      TweenerManager::NameHashCode(composite.slots[i]));
    }
}

// The call still returns its manager, so a chain goes on even though no slot was filled.
TEST_F(RectOperationTest, ANodeWithoutARectangleConfiguresNothing) {
    Engine::Node* plain = scene.CreateNode("Plain");
    TweenerManager onPlain(plain);
    EXPECT_EQ(&R::RectTransformMoveToX(onPlain, 3), &onPlain);
    R::RectTransformSizeWidth(onPlain, 3);
    R::RectTransformMoveToWorld(onPlain, nullptr);
    EXPECT_TRUE(onPlain.TweenerActions().empty());
}

// Two updates cover only a quarter of the tween, so it ends because the node is gone and not
// because time ran out. The empty journal shows that the completion callback was not called.
TEST_F(RectOperationTest, ADestroyedNodeStopsTheTweenAndIsNotTouched) {
    R::RectTransformMoveLeftEdge(R::RectTransformSizeHeight(R::RectTransformMoveToX(*manager, 40), 70), 3);
    Testing::Journal journal;
    manager->Tween(1).SetCompleteDelegate(journal.CompletedCallback());
    manager->Update();
    Engine::DestroyImmediate(rect->GetNode());
    manager->Update();
    EXPECT_FALSE(manager->IsTweening());
    EXPECT_TRUE(journal.entries.empty());
}

// Unlike a destroyed node, a lost rectangle does not stop the tween: the node is still there, and
// the nine updates in all carry the clock past its end.
TEST_F(RectOperationTest, ARectangleRemovedMidTweenIsLeftAlone) {
    R::RectTransformMoveToX(*manager, 40).Tween(1);
    manager->Update();
    Engine::DestroyImmediate(rect);
    UpdateTimes(*manager, 8);
    EXPECT_FALSE(manager->IsTweening()) << "the clock still runs out";
}

}  // namespace
}  // namespace Framework::Tweens

/*
 * Runs tween operations on a node's position, angles and scale, and compares the node's
 * coordinates with hand-computed values. Parameterized tests take their rows from tables: single
 * numeric operations, the rule for angles, the slot order of composites, and registry names that
 * take a destination node. Single tests then cover repeated configuration, reparenting and a
 * manager whose node is absent or destroyed. The tests share a fixture with a linear equation and
 * a frame interval of 0.125, so eight updates complete a tween of length 1. An operation captures
 * its begin when it is configured, which is why the node must be placed before the operation is
 * called.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {
namespace {

using T = TweenerExtensionTransform;
using Testing::SetFrameInterval;
using Testing::UpdateTimes;

// The nine local coordinates of a node: position, Euler angles, scale.
enum Coordinate { PX, PY, PZ, AX, AY, AZ, SX, SY, SZ };
using Placement = std::array<float, 9>;

// Returns the values in the order of Coordinate, which the tests use as index.
Placement Read(const Engine::Node& node) {
    Engine::Vector3 p = node.LocalPosition(), a = node.LocalEulerAngles(), s = node.LocalScale();
    return {p.x, p.y, p.z, a.x, a.y, a.z, s.x, s.y, s.z};
}

// Sets all nine coordinates, so a caller that wants to change one starts from a full Placement and
// edits it.
void Write(Engine::Node& node, const Placement& v) {
    node.SetLocalPosition({v[PX], v[PY], v[PZ]});
    node.SetLocalEulerAngles({v[AX], v[AY], v[AZ]});
    node.SetLocalScale({v[SX], v[SY], v[SZ]});
}

// Angles compare on the circle: 359.9995 is 0.
void ExpectCoordinate(int coordinate, float actual, float expected, const std::string& what) {
    // Relies on AX, AY and AZ being neighbours in the enum.
    if (coordinate >= AX && coordinate <= AZ) {
        float difference = std::fabs(Engine::Mathf::Repeat360(actual) - Engine::Mathf::Repeat360(expected));
        // Takes the shorter way round the circle. For 359.9995 against 0 the plain difference is
        // 359.9995, but 360 minus that is 0.0005, which passes.
        EXPECT_LT(std::min(difference, 360 - difference), 1e-3f)
            << what << ": " << actual << " vs " << expected;
    } else {
        EXPECT_NEAR(actual, expected, 1e-4f) << what;
    }
}

// The node sits under a parent moved by PARENT_OFFSET, so world and local positions differ.
constexpr Engine::Vector3 PARENT_OFFSET{3, -2, 1};
// No two of the nine values are equal, so reading or writing the wrong coordinate does not go
// unnoticed by chance.
constexpr Placement START{1, 2, 3, 4, 6, 8, 1.5f, 0.5f, 0.7f};

// The parent is moved but neither turned nor scaled. World position is therefore local position
// plus PARENT_OFFSET, while world angles and scale equal the local ones.
class TransformOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFrameInterval(0.125f);
        parent = scene.CreateNode("Parent");
        parent->SetLocalPosition(PARENT_OFFSET);
        node = scene.CreateNode("Moved", parent);
        Write(*node, START);
        manager = std::make_unique<TweenerManager>(node);
        manager->SetEquation(EquationEnum::Linear);
    }
    // The frame interval outlives the fixture object, so the clock is reset after each test.
    void TearDown() override { Engine::Time::Reset(); }

    // Declared ahead of the manager, and so destroyed after it, because the scene owns the node
    // that the manager drives.
    Engine::Scene scene;
    Engine::Node* parent = nullptr;
    Engine::Node* node = nullptr;
    std::unique_ptr<TweenerManager> manager;
};

// --- one row per numeric registry name

struct NodeOperationCase {
    const char* name;  // registry name
    TweenerManager& (*operation)(TweenerManager&, float);
    // With several entries, one begin and one end apply to all of them: Scale/All sets x, y and z
    // to 1 and expects 2 in each.
    std::vector<int> coordinates;  // the local coordinates it changes
    float begin;                   // in the operation's own space (world for world moves)
    float end;
    // Subtracted to turn begin and end into local values. Move/World/X begins at world 4, which is
    // local 1 under a parent at x 3, and ends at world 10, which is local 7. Local operations keep
    // the default 0.
    float worldOffset = 0;  // world minus local in that coordinate
};

struct NodeOperationRow {
    NodeOperationCase operation;
    // Chooses between SetTweenType with the registry name and a direct call of the function; the
    // expected values are the same for both.
    bool viaRegistry;
};

class NodeOperationTest : public TransformOperationTest,
                          public ::testing::WithParamInterface<NodeOperationRow> {};

// Places the node at the row's begin, configures the operation, shifts the node, then starts the
// tween. All nine coordinates are compared at half time and at the end, so a stray write to a
// coordinate outside the row is caught as well.
TEST_P(NodeOperationTest, CapturesTheBeginWritesHalfWayAndEndsAtTheValueLeavingTheRestAlone) {
    const NodeOperationCase& c = GetParam().operation;
    Placement start = START;
    // Begin is given in the operation's own space, while Write takes local values.
    for (int coordinate : c.coordinates) start[coordinate] = c.begin - c.worldOffset;
    Write(*node, start);

    if (GetParam().viaRegistry) {
        TweenTypeValue value;
        value.typeName = c.name;
        value.number = c.end;
        manager->SetTweenType(value);
    } else {
        EXPECT_EQ(&c.operation(*manager, c.end), manager.get()) << "the manager is returned for chaining";
    }
    // Moving the node after configuration does not change the captured begin.
    Placement moved = start;
    // Only the coordinates under test are shifted; in the others moved still equals start. If the
    // begin were read when the tween starts, Move/X would run from 1.25 and reach 3.125 at half
    // time, not the expected 3.
    for (int coordinate : c.coordinates) moved[coordinate] += 0.25f;
    Write(*node, moved);
    manager->Tween(1);

    UpdateTimes(*manager, 4);
    Placement half = Read(*node);
    for (int i = 0; i < 9; ++i) {
        bool changed = std::find(c.coordinates.begin(), c.coordinates.end(), i) != c.coordinates.end();
        // Uses the row's begin and not the shifted value. For Move/World/X this is (4 + 10) / 2 -
        // 3 = 4 in local space.
        float expected = changed ? (c.begin + c.end) / 2 - c.worldOffset : moved[i];
        ExpectCoordinate(i, half[i], expected, "coordinate " + std::to_string(i) + " at half time");
    }
    UpdateTimes(*manager, 4);
    EXPECT_FALSE(manager->IsTweening());
    Placement end = Read(*node);
    for (int i = 0; i < 9; ++i) {
        bool changed = std::find(c.coordinates.begin(), c.coordinates.end(), i) != c.coordinates.end();
        ExpectCoordinate(i, end[i], changed ? c.end - c.worldOffset : moved[i],
                         "coordinate " + std::to_string(i) + " at the end");
    }
}

// Angle rows go from begin to end by less than half a turn and end below 180, which leaves
// wrapping to AngleRuleTest. The cast in the Scale/All row picks the overload with one number,
// since ScaleTo also has a form with three.
const NodeOperationCase NODE_OPERATIONS[] = {
    {"Move/X", &T::MoveToX, {PX}, 1, 5},
    {"Move/Y", &T::MoveToY, {PY}, 2, -6},
    {"Move/Z", &T::MoveToZ, {PZ}, 3, 7},
    {"Move/World/X", &T::MoveToWorldX, {PX}, 4, 10, PARENT_OFFSET.x},
    {"Move/World/Y", &T::MoveToWorldY, {PY}, 0, -4, PARENT_OFFSET.y},
    {"Move/World/Z", &T::MoveToWorldZ, {PZ}, 4, 2, PARENT_OFFSET.z},
    {"Rotate/X", &T::RotateToX, {AX}, 10, 80},
    {"Rotate/Y", &T::RotateToY, {AY}, 20, 60},
    {"Rotate/Z", &T::RotateToZ, {AZ}, 10, 90},
    {"Rotate/World/Z", &T::RotateToWorldZ, {AZ}, 30, 120},
    {"Scale/All", static_cast<TweenerManager& (*)(TweenerManager&, float)>(&T::ScaleTo), {SX, SY, SZ}, 1, 2},
    {"Scale/2D", &T::ScaleTo2D, {SX, SY}, 1, 3},
    {"Scale/X", &T::ScaleToX, {SX}, 1, 3},
    {"Scale/Y", &T::ScaleToY, {SY}, 2, 1},
    {"Scale/Z", &T::ScaleToZ, {SZ}, 0.5f, 1.5f},
};

// Lists all operations as direct calls first and by name second, so 15 operations give 30 rows.
std::vector<NodeOperationRow> NodeOperationRows() {
    std::vector<NodeOperationRow> rows;
    for (bool viaRegistry : {false, true})
        for (const NodeOperationCase& c : NODE_OPERATIONS) rows.push_back({c, viaRegistry});
    return rows;
}

// Replaces the slashes, which test names may not contain, and adds a suffix because each operation
// occurs twice and names must be unique. Move/World/X run by name becomes Move_World_X_ByName.
std::string RowName(const NodeOperationRow& row) {
    std::string name = row.operation.name;
    for (char& ch : name)
        if (ch == '/') ch = '_';
    return name + (row.viaRegistry ? "_ByName" : "_Direct");
}

INSTANTIATE_TEST_SUITE_P(Operations, NodeOperationTest, ::testing::ValuesIn(NodeOperationRows()),
                         [](const auto& info) { return RowName(info.param); });

// --- the angle rule

struct AngleCase {
    const char* name;
    TweenerManager& (*operation)(TweenerManager&, float);
    int coordinate;
    float begin;  // as the engine keeps it, 0..360
    // Passed to the operation unchanged, so it may lie outside 0..360, as 370 and -200 do.
    float end;
    // Shows which way round the node turns, which the final angle cannot: going from 10 to 350
    // ends at the same place either way.
    float quarter;  // the angle a quarter of the way
    // Compared on the circle, so an end of 370 is met by 10 and one of -200 by 160.
    float final;
};

class AngleRuleTest : public TransformOperationTest, public ::testing::WithParamInterface<AngleCase> {};

// Two updates reach a quarter of the tween and six more its end. The row's operation is the only
// one configured, so one angle turns while the other two stay at zero.
TEST_P(AngleRuleTest, BeginsInsideAHalfTurnAndMapsOnlyZEnds) {
    const AngleCase& c = GetParam();
    Placement start = START;
    // With the other two angles at zero, the angle read back is that of a turn about a single
    // axis.
    start[AX] = start[AY] = start[AZ] = 0;
    start[c.coordinate] = c.begin;
    Write(*node, start);
    c.operation(*manager, c.end).Tween(1);
    UpdateTimes(*manager, 2);
    ExpectCoordinate(c.coordinate, Read(*node)[c.coordinate], c.quarter, "a quarter of the way");
    UpdateTimes(*manager, 6);
    ExpectCoordinate(c.coordinate, Read(*node)[c.coordinate], c.final, "at the end");
}

// A begin above 180 counts as negative on all axes: 350 becomes -10, so turning to 10 passes -5,
// read as 355, after a quarter. For z an end such as 350 or 200 is also lowered by 360, so 10 to
// 350 runs from 10 to -10 and passes 5. The z ends 370 and -200 are used as given: 170 to -200
// covers -370 and passes 170 - 92.5 = 77.5. Ends for x and y are not mapped, so 10 to 350 goes the
// long way and passes 95.
INSTANTIATE_TEST_SUITE_P(
    Cases, AngleRuleTest,
    ::testing::Values(AngleCase{"ZShortWayThroughZero", &T::RotateToZ, AZ, 10, 350, 5, 350},
                      AngleCase{"ZAboveAFullTurnAsGiven", &T::RotateToZ, AZ, 10, 370, 100, 10},
                      AngleCase{"ZFromAboveHalfTurn", &T::RotateToZ, AZ, 350, 10, 355, 10},
                      AngleCase{"ZEndBelowMinusHalfTurnAsGiven", &T::RotateToZ, AZ, 170, -200, 77.5f, 160},
                      AngleCase{"ZEndAboveHalfTurnMapped", &T::RotateToZ, AZ, 0, 200, 320, 200},
                      AngleCase{"WorldZShortWay", &T::RotateToWorldZ, AZ, 10, 350, 5, 350},
                      AngleCase{"XLongWayThroughHalfTurn", &T::RotateToX, AX, 10, 350, 95, 350},
                      AngleCase{"XFromAboveHalfTurn", &T::RotateToX, AX, 350, 10, 355, 10},
                      AngleCase{"YEndAsGiven", &T::RotateToY, AY, 10, 350, 95, 350}),
    [](const auto& info) { return std::string(info.param.name); });

// --- composites, in their order

struct CompositeCase {
    const char* name;
    // Rows that pass fixed numbers ignore the destination. The lambdas must spell out the
    // reference as return type, since a deduced one would be a plain TweenerManager and would not
    // convert to this pointer.
    TweenerManager& (*configure)(TweenerManager&, Engine::Node* dest);
    std::vector<std::string_view> slots;
};

class CompositeTest : public TransformOperationTest, public ::testing::WithParamInterface<CompositeCase> {};

// Checks configuration alone: no tween is started. The order of the slots is part of what is
// tested, not just which ones are present.
TEST_P(CompositeTest, FillsItsSlotsInOrder) {
    Engine::Node* dest = scene.CreateNode("Dest");
    EXPECT_EQ(&GetParam().configure(*manager, dest), manager.get()) << "the manager is returned for chaining";
    auto actions = manager->TweenerActions();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(actions.size(), GetParam().slots.size());
    for (size_t i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i].nameHashCode, TweenerManager::NameHashCode(GetParam().slots[i]))
            << GetParam().slots[i];
}

// The world form of the full transform has a single angle slot, Rotate_World_Z, where the local
// form has three. ScaleTo with one number fills the same three slots as the form with three
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeTest,
    ::testing::Values(
        CompositeCase{
            "MoveTo",
            [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::MoveTo(m, 1, 2, 3); },
            {T::Move_X, T::Move_Y, T::Move_Z}},
        CompositeCase{
            "MoveTo2D",
            [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::MoveTo2D(m, 1, 2); },
            {T::Move_X, T::Move_Y}},
        CompositeCase{
            "MoveToWorld",
            [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::MoveToWorld(m, 1, 2, 3); },
            {T::Move_World_X, T::Move_World_Y, T::Move_World_Z}},
        CompositeCase{
            "RotateTo",
            [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::RotateTo(m, 1, 2, 3); },
            {T::Rotate_X, T::Rotate_Y, T::Rotate_Z}},
        CompositeCase{
            "ScaleTo",
            [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::ScaleTo(m, 1, 2, 3); },
            {T::Scale_X, T::Scale_Y, T::Scale_Z}},
        CompositeCase{"ScaleToAll",
                      [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::ScaleTo(m, 2); },
                      {T::Scale_X, T::Scale_Y, T::Scale_Z}},
        CompositeCase{"ScaleTo2D",
                      [](TweenerManager& m, Engine::Node*) -> TweenerManager& { return T::ScaleTo2D(m, 2); },
                      {T::Scale_X, T::Scale_Y}},
        CompositeCase{
            "TransformToLocal",
            [](TweenerManager& m, Engine::Node* d) -> TweenerManager& { return T::TransformToLocal(m, d); },
            {T::Move_X, T::Move_Y, T::Move_Z, T::Rotate_X, T::Rotate_Y, T::Rotate_Z, T::Scale_X, T::Scale_Y,
             T::Scale_Z}},
        CompositeCase{"TransformMoveToLocal",
                      [](TweenerManager& m,
                         Engine::Node* d) -> TweenerManager& { return T::TransformMoveToLocal(m, d); },
                      {T::Move_X, T::Move_Y, T::Move_Z}},
        CompositeCase{"TransformRotateToLocal",
                      [](TweenerManager& m,
                         Engine::Node* d) -> TweenerManager& { return T::TransformRotateToLocal(m, d); },
                      {T::Rotate_X, T::Rotate_Y, T::Rotate_Z}},
        CompositeCase{
            "TransformToWorld",
            [](TweenerManager& m, Engine::Node* d) -> TweenerManager& { return T::TransformToWorld(m, d); },
            {T::Move_World_X, T::Move_World_Y, T::Move_World_Z, T::Rotate_World_Z, T::Scale_X, T::Scale_Y,
             T::Scale_Z}},
        CompositeCase{"TransformMoveToWorld",
                      [](TweenerManager& m,
                         Engine::Node* d) -> TweenerManager& { return T::TransformMoveToWorld(m, d); },
                      {T::Move_World_X, T::Move_World_Y, T::Move_World_Z}},
        CompositeCase{"NoDestinationConfiguresNothing",
                      [](TweenerManager& m, Engine::Node*) -> TweenerManager& {
                          // A null destination leaves the manager without slots but is still
                          // expected to return it, so the call can stand in a chain.
                          return T::TransformToWorld(m, nullptr);
                      },
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the node-valued registry names

struct DestinationCase {
    const char* name;  // registry name
    // Parts that the operation tweens. For a part marked false the test checks that the node kept
    // its old value.
    bool position, angles, scale;
    // Selects whether the node is compared with the destination's world or local values.
    bool world;
};

class DestinationTest : public TransformOperationTest,
                        public ::testing::WithParamInterface<DestinationCase> {};

// Configures by registry name with the destination in obj, runs the tween to its end and compares
// the node with the destination part by part.
TEST_P(DestinationTest, EndsOnTheDestinationsPlacement) {
    const DestinationCase& c = GetParam();
    // The destination sits under another parent, so its local and world values differ.
    Engine::Node* holder = scene.CreateNode("Holder");
    holder->SetLocalPosition({-5, 4, 0});
    // Makes the two spaces differ in scale as well: the destination's world position is (-3, 6, 2)
    // against local (1, 1, 2), and its world scale is 1 by 3 in x and y against 0.5 by 1.5.
    holder->SetLocalScale({2, 2, 1});
    Engine::Node* dest = scene.CreateNode("Dest", holder);
    dest->SetLocalPosition({1, 1, 2});
    dest->SetLocalEulerAngles({0, 0, 40});
    dest->SetLocalScale({0.5f, 1.5f, 1});
    // Both snapshots must be taken before the tween runs, as they serve the checks for parts that
    // stay.
    const Placement before = Read(*node);
    const Engine::Vector3 worldBefore = node->Position();

    TweenTypeValue value;
    value.typeName = c.name;
    value.obj = dest;
    manager->SetTweenType(value);
    manager->Tween(1);
    UpdateTimes(*manager, 8);

    const Placement after = Read(*node);
    if (c.position) {
        Engine::Vector3 expected = c.world ? dest->Position() : dest->LocalPosition();
        Engine::Vector3 actual = c.world ? node->Position() : node->LocalPosition();
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    } else {
        EXPECT_NEAR(node->Position().x, worldBefore.x, 1e-4f) << "the position stays";
    }
    if (c.angles) {
        // The expected 40 holds in both spaces because the holder is not turned. Only z is
        // compared, the one angle that the world form tweens.
        ExpectCoordinate(AZ, c.world ? node->EulerAngles().z : after[AZ], 40, "angle z");
    } else {
        ExpectCoordinate(AZ, after[AZ], before[AZ], "angle z stays");
    }
    if (c.scale) {
        // The node's local scale can be compared with a world scale here, since its own parent is
        // not scaled.
        Engine::Vector3 expected = c.world ? dest->LossyScale() : dest->LocalScale();
        EXPECT_NEAR(after[SX], expected.x, 1e-4f);
        EXPECT_NEAR(after[SY], expected.y, 1e-4f);
    } else {
        EXPECT_FLOAT_EQ(after[SX], before[SX]) << "the scale stays";
    }
}

// The flags are position, angles, scale and world, in that order. Slashes in the registry name
// become underscores to give a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, DestinationTest,
                         ::testing::Values(DestinationCase{"Transform/Local/All", true, true, true, false},
                                           DestinationCase{"Transform/Local/Rotate", false, true, false,
                                                           false},
                                           DestinationCase{"Transform/Local/Move", true, false, false, false},
                                           DestinationCase{"Transform/World/All", true, true, true, true},
                                           DestinationCase{"Transform/World/Move", true, false, false, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name;
                         });

// --- single cases

TEST_F(TransformOperationTest, ASecondCallKeepsOneSlotAndTakesTheBeginFromThatMoment) {
    // The second call reuses the Move_X slot and captures the begin again. Half way from 3 to 5 is
    // 4; with the first begin of 1 it would be 3.
    T::MoveToX(*manager, 5);
    node->SetLocalPosition({3, START[PY], START[PZ]});
    T::MoveToX(*manager, 5);
    ASSERT_EQ(manager->TweenerActions().size(), 1u);
    manager->Tween(1);
    UpdateTimes(*manager, 4);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 4) << "from 3, not from 1";
}

// The node stands at world x 4, its local 1 plus the parent's 3. Under a new parent at x 10 it
// must therefore get local x -6 to stay in place. Tween is never called, so the change comes from
// SetTweenType itself.
TEST_F(TransformOperationTest, ReparentActsAtConfigurationKeepingTheWorldPlacement) {
    Engine::Node* dest = scene.CreateNode("NewParent");
    dest->SetLocalPosition({10, 0, 0});
    const Engine::Vector3 world = node->Position();
    TweenTypeValue value;
    value.typeName = "Transform/Reparent";
    value.obj = dest;
    manager->SetTweenType(value);
    EXPECT_EQ(node->Parent(), dest) << "before any tween starts";
    EXPECT_FALSE(manager->IsTweening());
    EXPECT_NEAR(node->Position().x, world.x, 1e-4f);
    EXPECT_NEAR(node->LocalPosition().x, world.x - 10, 1e-4f);
    EXPECT_TRUE(manager->TweenerActions().empty()) << "nothing runs per step";
}

// Configures from the inside out: move, then rotation, then scale. The second update comes at a
// quarter of the tween, so it is the missing node that stops it, and Transform must then return
// null.
TEST_F(TransformOperationTest, ADestroyedNodeStopsTheTweenAndIsNotTouched) {
    T::ScaleTo(T::RotateToZ(T::MoveToWorld(*manager, 9, 9, 9), 90), 3);
    Testing::Journal journal;
    manager->Tween(1).SetCompleteDelegate(journal.CompletedCallback());
    manager->Update();
    Engine::DestroyImmediate(node);
    manager->Update();
    EXPECT_FALSE(manager->IsTweening());
    EXPECT_EQ(manager->Transform(), nullptr);
    EXPECT_TRUE(journal.entries.empty()) << "no completion for a lost node";
}

// The reparent call gets a valid destination, so what makes it do nothing is the manager's lack of
// a node.
TEST_F(TransformOperationTest, AManagerWithoutANodeConfiguresNothing) {
    TweenerManager lone;
    EXPECT_EQ(&T::MoveToX(lone, 4), &lone);
    T::ScaleTo2D(lone, 2);
    T::TransformReparent(lone, parent);
    EXPECT_TRUE(lone.TweenerActions().empty());
}

}  // namespace
}  // namespace Framework::Tweens

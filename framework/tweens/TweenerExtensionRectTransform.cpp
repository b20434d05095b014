/*
 * Tweens single coordinates of an interface rectangle by filling float slots on a TweenerManager.
 * An operation on one coordinate reads the rectangle's present value, stores it with the wanted
 * end in the slot keyed by its name's hash, and binds a step that later writes the value for the
 * manager's percentage. The moves onto another rectangle create no slots of their own: they work
 * out a target and hand it to TweenerExtensionTransform, so they share its slots.
 * RegisterTweenTypes makes most operations reachable by name, through small adapters that unpack a
 * TweenTypeValue first.
 */
#include "framework/tweens/TweenerExtensionRectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectTransformExtension.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {
namespace {

using Engine::RectTransform;
using Engine::Vector2;

// Width and height tween the rectangle's real extent (what RectTransform::SetSize
// sets); every other value is one of the rectangle accessors.
struct Extent {
    // Each getter has to read the same quantity its setter writes. The tween begins at the
    // getter's value, so a mismatched pair would make the rectangle jump on the first step.
    static float Width(const RectTransform& r) { return r.Size().x; }
    static void SetWidth(RectTransform& r, float v) { r.SetSize(Engine::RectAxis::Horizontal, v); }
    static float Height(const RectTransform& r) { return r.Size().y; }
    static void SetHeight(RectTransform& r, float v) { r.SetSize(Engine::RectAxis::Vertical, v); }
};

using X = Display::RectTransformExtension;

using Getter = float (*)(const RectTransform&);
using Setter = void (*)(RectTransform&, float);

// The name is passed by reference because a string_view cannot be a template argument by value.
// The result is a compile-time constant, which lets Configure take it as a template argument.
template <std::string_view const& Name>
constexpr int32_t HASH = TweenerManager::NameHashCode(Name);

// Gives null both when the manager has no node and when the node has no RectTransform, so callers
// need a single test.
RectTransform* RectOfManager(const TweenerManager& manager) {
    Engine::Node* node = manager.Transform();
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

// A step: the rectangle is looked up again, so one removed meanwhile is left alone.
template <Setter Set>
void ApplyToRect(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    // The value is computed afresh from the slot and the percentage and written whole, so skipped
    // or repeated steps do not build up an error.
    if (RectTransform* rect = RectOfManager(owner)) Set(*rect, slot.Value(owner.Percentage()));
}

// Hash and Set belong together: a slot that already has a step keeps it, so two operations with
// the same hash but different setters would both run the setter that came first.
template <int32_t Hash, Getter Get, Setter Set>
TweenerManager& Configure(TweenerManager& manager, float end) {
    // Without a rectangle there is no begin value to read, so no slot is requested and the chain
    // simply continues.
    RectTransform* rect = RectOfManager(manager);
    if (!rect) return manager;
    // The begin value is read at this call. With an anchored y of 10 and an end of -40, the slot
    // runs from 10 to -40, and the point halfway between them is -15.
    TweenerManager::TweenerAction& slot = manager.GetTweenerActionFloat(Hash, Get(*rect), end);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyToRect<Set>>();
    return manager;
}

using R = TweenerExtensionRectTransform;

// Fits an operation to the registry's callback shape, dropping the returned manager. The operation
// is a template argument, so the callback carries no state.
template <TweenerManager& (*Operation)(TweenerManager&, float)>
void NumberType(TweenerManager& manager, const TweenTypeValue& value) {
    Operation(manager, value.GetNumberValue());
}

// An object that yields no rectangle becomes null here, and the move then configures nothing.
void WorldMoveType(TweenerManager& manager, const TweenTypeValue& value) {
    R::RectTransformMoveToWorld(manager, R::RectOf(value.GetObjectValue()));
}

template <auto Function>
TweenTypeValue::ActionType::Callback Entry() {
    return TweenTypeValue::ActionType::Callback::Bind<Function>();
}

}  // namespace

// X and Y fill separate slots, so one axis can be tweened while the other is left as it is.
TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToX(TweenerManager& manager, float end) {
    return Configure<HASH<Move_AnchoredX>, &X::GetAnchoredX, &X::SetAnchoredX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToY(TweenerManager& manager, float end) {
    return Configure<HASH<Move_AnchoredY>, &X::GetAnchoredY, &X::SetAnchoredY>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveLeftEdge(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Edge_Left>, &X::GetRectLeft, &X::SetRectLeft>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveRightEdge(TweenerManager& manager,
                                                                          float end) {
    return Configure<HASH<RectTransform_Edge_Right>, &X::GetRectRight, &X::SetRectRight>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveTopEdge(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Edge_Top>, &X::GetRectTop, &X::SetRectTop>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveBottomEdge(TweenerManager& manager,
                                                                           float end) {
    return Configure<HASH<RectTransform_Edge_Bottom>, &X::GetRectBottom, &X::SetRectBottom>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformSizeWidth(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Size_Width>, &Extent::Width, &Extent::SetWidth>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformSizeHeight(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Size_Height>, &Extent::Height, &Extent::SetHeight>(manager, end);
}

// Each anchor coordinate has its own slot. Shifting both anchors along an axis takes the Min and
// the Max operation of that axis.
TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMinX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_X_Min>, &X::GetAnchorMinX, &X::SetAnchorMinX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMinY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_Y_Min>, &X::GetAnchorMinY, &X::SetAnchorMinY>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMaxX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_X_Max>, &X::GetAnchorMaxX, &X::SetAnchorMaxX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMaxY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_Y_Max>, &X::GetAnchorMaxY, &X::SetAnchorMaxY>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformPivotX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Pivot_X>, &X::GetPivotX, &X::SetPivotX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformPivotY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Pivot_Y>, &X::GetPivotY, &X::SetPivotY>(manager, end);
}

// The rectangle must be attached to a node, which is dereferenced unchecked; the callers here test
// that first. The z of the node passes through unchanged.
Engine::Vector3 TweenerExtensionRectTransform::PositionWithPivotOffset(const RectTransform& rect) {
    Engine::Vector3 position = rect.GetNode()->Position();
    Vector2 size = rect.Size();
    Vector2 pivot = rect.Pivot();
    // A pivot of 0.5 gives no shift. For a node at (100, 50), size 200 by 80 and pivot (0, 1), x
    // becomes 100 - 200 * -0.5 = 200 and y becomes 50 - 80 * 0.5 = 10.
    position.x -= size.x * (pivot.x - 0.5f);
    position.y -= size.y * (pivot.y - 0.5f);
    return position;
}

// A component of another kind gives null even if its node has a rectangle, unlike
// TweenerExtensionTransform::NodeOf, which accepts any component.
RectTransform* TweenerExtensionRectTransform::RectOf(Engine::Object* object) {
    if (auto* rect = Engine::Cast<RectTransform>(object)) return rect;
    if (auto* node = Engine::Cast<Engine::Node>(object)) return node->GetComponent<RectTransform>();
    return nullptr;
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToWorld(TweenerManager& manager,
                                                                        const RectTransform* dest) {
    // The node is tested as well as the pointer, because PositionWithPivotOffset reads through it.
    if (!dest || !dest->GetNode()) return manager;
    // The destination is sampled once, so if it moves, resizes or changes pivot afterwards the
    // tween still heads for the old centre.
    Engine::Vector3 position = PositionWithPivotOffset(*dest);
    // What arrives there is the moving node's own position, that is its pivot, so the two centres
    // coincide when its pivot is (0.5, 0.5).
    return TweenerExtensionTransform::MoveToWorld(manager, position.x, position.y, 0);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformToWorld(TweenerManager& manager,
                                                                    const RectTransform* dest) {
    if (!dest || !dest->GetNode()) return manager;
    const Engine::Node* node = dest->GetNode();
    Engine::Vector3 scale = node->LossyScale();
    RectTransformMoveToWorld(manager, dest);
    // Only the angle about z is matched; x and y rotation get no slot here.
    TweenerExtensionTransform::RotateToWorldZ(manager, node->EulerAngles().z);
    return TweenerExtensionTransform::ScaleTo(manager, scale.x, scale.y, scale.z);
}

// Names the single-coordinate operations as float entries, each calling the same function that
// code would call directly, so both routes fill the same slots.
void TweenerExtensionRectTransform::RegisterTweenTypes() {
    TweenTypeValue::Register<float>(Move_AnchoredX, Entry<&NumberType<&RectTransformMoveToX>>());
    TweenTypeValue::Register<float>(Move_AnchoredY, Entry<&NumberType<&RectTransformMoveToY>>());
    TweenTypeValue::Register<float>(RectTransform_Edge_Left,
                                    Entry<&NumberType<&RectTransformMoveLeftEdge>>());
    TweenTypeValue::Register<float>(RectTransform_Edge_Right,
                                    Entry<&NumberType<&RectTransformMoveRightEdge>>());
    TweenTypeValue::Register<float>(RectTransform_Edge_Top, Entry<&NumberType<&RectTransformMoveTopEdge>>());
    TweenTypeValue::Register<float>(RectTransform_Edge_Bottom,
                                    Entry<&NumberType<&RectTransformMoveBottomEdge>>());
    TweenTypeValue::Register<float>(RectTransform_Size_Width, Entry<&NumberType<&RectTransformSizeWidth>>());
    TweenTypeValue::Register<float>(RectTransform_Size_Height,
                                    Entry<&NumberType<&RectTransformSizeHeight>>());
    TweenTypeValue::Register<float>(RectTransform_Anchor_X_Max,
                                    Entry<&NumberType<&RectTransformAnchorMaxX>>());
    TweenTypeValue::Register<float>(RectTransform_Anchor_X_Min,
                                    Entry<&NumberType<&RectTransformAnchorMinX>>());
    TweenTypeValue::Register<float>(RectTransform_Anchor_Y_Max,
                                    Entry<&NumberType<&RectTransformAnchorMaxY>>());
    TweenTypeValue::Register<float>(RectTransform_Anchor_Y_Min,
                                    Entry<&NumberType<&RectTransformAnchorMinY>>());
    TweenTypeValue::Register<float>(RectTransform_Pivot_X, Entry<&NumberType<&RectTransformPivotX>>());
    TweenTypeValue::Register<float>(RectTransform_Pivot_Y, Entry<&NumberType<&RectTransformPivotY>>());
    // The only entry here whose value is an object rather than a number. RectTransformToWorld,
    // with its angle and scale, has no name in this list.
    TweenTypeValue::Register<RectTransform>(RectTransform_World_Move, Entry<&WorldMoveType>());
}

}  // namespace Framework::Tweens

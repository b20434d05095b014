/*
 * Tweens a node's position, Euler angles and scale, one coordinate per slot. A single-coordinate
 * operation reads the node's present value and passes it with the end to Configure, which fills
 * the slot and binds a step that writes through a TransformExtension setter. Combined operations
 * only chain these, so MoveTo and MoveToX address the same x slot. Operations towards another node
 * sample its placement once and then take the same path. TransformReparent stands apart: it
 * changes the hierarchy at once and makes no slot. The adapters near the top let the registry call
 * all this with a TweenTypeValue.
 */
#include "framework/tweens/TweenerExtensionTransform.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/utils/TransformExtension.h"

namespace Framework::Tweens {
namespace {

using Utils::TransformExtension;
using Setter = void (*)(Engine::Node*, float, bool);

// A slot's step: one coordinate written absolute through its accessor.
template <Setter Set>
void ApplyToNode(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    // The slot's value is already the full coordinate, hence false for an absolute write. Added up
    // instead, a tween from 0 to 10 stepping through 5 and 10 would end at 15.
    Set(owner.Transform(), slot.Value(owner.Percentage()), false);
}

// Fills the slot of that name from `begin` to `end`; its step is installed once.
template <int32_t Hash, Setter Set>
TweenerManager& Configure(TweenerManager& manager, float begin, float end) {
    // The begin value comes from the caller rather than from a getter, because the rotations pass
    // theirs through BeginAngle first.
    TweenerManager::TweenerAction& slot = manager.GetTweenerActionFloat(Hash, begin, end);
    // A slot that already has a step keeps it, so each hash must be used with one setter only.
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyToNode<Set>>();
    return manager;
}

// Computed at compile time from a constant's name and used as the slot key, so operations given
// the same name share a slot.
template <std::string_view const& Name>
constexpr int32_t HASH = TweenerManager::NameHashCode(Name);

using T = TweenerExtensionTransform;

// --- registry entries
float Number(const TweenTypeValue& value) {
    return value.GetNumberValue();
}
// Null when the value holds neither a node nor a component attached to one; the operations below
// then leave the manager as it is.
Engine::Node* Destination(const TweenTypeValue& value) {
    return T::NodeOf(value.GetObjectValue());
}

// This and the following adapters give the operations the registry's callback shape. The returned
// manager is dropped, since a registry callback has nothing to chain.
void MoveXType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToX(m, Number(v));
}
void MoveYType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToY(m, Number(v));
}
void MoveZType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToZ(m, Number(v));
}
void MoveWorldXType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToWorldX(m, Number(v));
}
void MoveWorldYType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToWorldY(m, Number(v));
}
void MoveWorldZType(TweenerManager& m, const TweenTypeValue& v) {
    T::MoveToWorldZ(m, Number(v));
}
void RotateXType(TweenerManager& m, const TweenTypeValue& v) {
    T::RotateToX(m, Number(v));
}
void RotateYType(TweenerManager& m, const TweenTypeValue& v) {
    T::RotateToY(m, Number(v));
}
void RotateZType(TweenerManager& m, const TweenTypeValue& v) {
    T::RotateToZ(m, Number(v));
}
void RotateWorldZType(TweenerManager& m, const TweenTypeValue& v) {
    T::RotateToWorldZ(m, Number(v));
}
// Picks the one-value overload, which fills the X, Y and Z scale slots. There is no separate slot
// for the uniform scale.
void ScaleAllType(TweenerManager& m, const TweenTypeValue& v) {
    T::ScaleTo(m, Number(v));
}
// Fills the X and Y scale slots only, so the node's z scale is not touched by this entry.
void Scale2DType(TweenerManager& m, const TweenTypeValue& v) {
    T::ScaleTo2D(m, Number(v));
}
void ScaleXType(TweenerManager& m, const TweenTypeValue& v) {
    T::ScaleToX(m, Number(v));
}
void ScaleYType(TweenerManager& m, const TweenTypeValue& v) {
    T::ScaleToY(m, Number(v));
}
void ScaleZType(TweenerManager& m, const TweenTypeValue& v) {
    T::ScaleToZ(m, Number(v));
}
void LocalAllType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformToLocal(m, Destination(v));
}
void LocalRotateType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformRotateToLocal(m, Destination(v));
}
void LocalMoveType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformMoveToLocal(m, Destination(v));
}
void WorldAllType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformToWorld(m, Destination(v));
}
void WorldMoveType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformMoveToWorld(m, Destination(v));
}
// Unlike the entries above, this one takes effect as soon as the callback runs, not over the
// course of the tween.
void ReparentType(TweenerManager& m, const TweenTypeValue& v) {
    T::TransformReparent(m, Destination(v));
}

// Wraps a function known at compile time as a registry callback; the auto parameter accepts its
// pointer without spelling out the type.
template <auto Function>
TweenTypeValue::ActionType::Callback Entry() {
    return TweenTypeValue::ActionType::Callback::Bind<Function>();
}

}  // namespace

// Turns an authored object into the node it stands for: a node is itself, a component gives its
// owner, anything else gives null. Callers have to accept null.
Engine::Node* TweenerExtensionTransform::NodeOf(Engine::Object* object) {
    if (auto* node = Engine::Cast<Engine::Node>(object)) return node;
    if (auto* component = Engine::Cast<Engine::Component>(object)) return component->GetNode();
    return nullptr;
}

// --- local position

TweenerManager& TweenerExtensionTransform::MoveToX(TweenerManager& manager, float end) {
    // Without a node there is no begin value, so no slot is made. The same test opens every
    // single-coordinate operation, which is why they can be chained without checks in between.
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    // The begin value is the position at the time of this call. A node at local x 3 sent to 10
    // gets a slot from 3 to 10, even if something else moves it before the first step.
    return Configure<HASH<Move_X>, &TransformExtension::SetLocalPositionX>(manager, node->LocalPosition().x,
                                                                           end);
}

TweenerManager& TweenerExtensionTransform::MoveToY(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Move_Y>, &TransformExtension::SetLocalPositionY>(manager, node->LocalPosition().y,
                                                                           end);
}

TweenerManager& TweenerExtensionTransform::MoveToZ(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Move_Z>, &TransformExtension::SetLocalPositionZ>(manager, node->LocalPosition().z,
                                                                           end);
}

// The innermost call runs first, so the slots are requested in the order x, y, z; each call hands
// on the same manager.
TweenerManager& TweenerExtensionTransform::MoveTo(TweenerManager& manager, float x, float y, float z) {
    return MoveToZ(MoveToY(MoveToX(manager, x), y), z);
}

// Leaves the z slot alone: a z move configured earlier on this manager stays in force.
TweenerManager& TweenerExtensionTransform::MoveTo2D(TweenerManager& manager, float x, float y) {
    return MoveToY(MoveToX(manager, x), y);
}

// --- world position

TweenerManager& TweenerExtensionTransform::MoveToWorldX(TweenerManager& manager, float end) {
    // World and local moves have different slot names, so filling one does not replace the other.
    // Both write the same node's position, so keep to one space when tweening a node.
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Move_World_X>, &TransformExtension::SetPositionX>(manager, node->Position().x, end);
}

TweenerManager& TweenerExtensionTransform::MoveToWorldY(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Move_World_Y>, &TransformExtension::SetPositionY>(manager, node->Position().y, end);
}

TweenerManager& TweenerExtensionTransform::MoveToWorldZ(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Move_World_Z>, &TransformExtension::SetPositionZ>(manager, node->Position().z, end);
}

// Fills three world slots, one per axis, all starting from the node's world position at this call.
TweenerManager& TweenerExtensionTransform::MoveToWorld(TweenerManager& manager, float x, float y, float z) {
    return MoveToWorldZ(MoveToWorldY(MoveToWorldX(manager, x), y), z);
}

// --- Euler angles

TweenerManager& TweenerExtensionTransform::RotateToX(TweenerManager& manager, float end) {
    // The begin angle goes through BeginAngle, while the end is used as given. RotateToY does the
    // same; the two z operations also pass their end through EndAngleZ.
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Rotate_X>, &TransformExtension::SetLocalEulerAngleX>(
        manager, BeginAngle(node->LocalEulerAngles().x), end);
}

TweenerManager& TweenerExtensionTransform::RotateToY(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Rotate_Y>, &TransformExtension::SetLocalEulerAngleY>(
        manager, BeginAngle(node->LocalEulerAngles().y), end);
}

TweenerManager& TweenerExtensionTransform::RotateToZ(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    // Both ends are adjusted before they reach the slot, so the stored end need not be the number
    // the caller passed.
    return Configure<HASH<Rotate_Z>, &TransformExtension::SetLocalEulerAngleZ>(
        manager, BeginAngle(node->LocalEulerAngles().z), EndAngleZ(end));
}

// The one rotation here in world space. It has its own slot, separate from that of RotateToZ,
// though both turn the same node.
TweenerManager& TweenerExtensionTransform::RotateToWorldZ(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Rotate_World_Z>, &TransformExtension::SetEulerAngleZ>(
        manager, BeginAngle(node->EulerAngles().z), EndAngleZ(end));
}

// Three separate angle slots, each interpolated on its own, so the path between two orientations
// is that of the Euler angles and not the shortest turn.
TweenerManager& TweenerExtensionTransform::RotateTo(TweenerManager& manager, float x, float y, float z) {
    return RotateToZ(RotateToY(RotateToX(manager, x), y), z);
}

// --- local scale

TweenerManager& TweenerExtensionTransform::ScaleToX(TweenerManager& manager, float end) {
    // Scale is read and written in local space; no operation here has a slot for world scale.
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Scale_X>, &TransformExtension::SetLocalScaleX>(manager, node->LocalScale().x, end);
}

TweenerManager& TweenerExtensionTransform::ScaleToY(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Scale_Y>, &TransformExtension::SetLocalScaleY>(manager, node->LocalScale().y, end);
}

TweenerManager& TweenerExtensionTransform::ScaleToZ(TweenerManager& manager, float end) {
    Engine::Node* node = manager.Transform();
    if (!node) return manager;
    return Configure<HASH<Scale_Z>, &TransformExtension::SetLocalScaleZ>(manager, node->LocalScale().z, end);
}

TweenerManager& TweenerExtensionTransform::ScaleTo(TweenerManager& manager, float x, float y, float z) {
    return ScaleToZ(ScaleToY(ScaleToX(manager, x), y), z);
}

// Uniform in its target, not along the way: each axis starts from its own present scale. From (1,
// 2, 1) to 2, x and z grow while y stays at 2.
TweenerManager& TweenerExtensionTransform::ScaleTo(TweenerManager& manager, float v) {
    return ScaleTo(manager, v, v, v);
}

// For flat content: z keeps its present scale unless another operation has filled its slot.
TweenerManager& TweenerExtensionTransform::ScaleTo2D(TweenerManager& manager, float v) {
    return ScaleToY(ScaleToX(manager, v), v);
}

// --- towards another node

TweenerManager& TweenerExtensionTransform::TransformToLocal(TweenerManager& manager,
                                                            const Engine::Node* dest) {
    if (!dest) return manager;
    Engine::Vector3 angles = dest->LocalEulerAngles();
    Engine::Vector3 scale = dest->LocalScale();
    TransformMoveToLocal(manager, dest);
    RotateTo(manager, angles.x, angles.y, angles.z);
    return ScaleTo(manager, scale.x, scale.y, scale.z);
}

TweenerManager& TweenerExtensionTransform::TransformMoveToLocal(TweenerManager& manager,
                                                                const Engine::Node* dest) {
    // Tested here too, because the registry reaches this operation directly as well as through
    // TransformToLocal.
    if (!dest) return manager;
    Engine::Vector3 position = dest->LocalPosition();
    return MoveTo(manager, position.x, position.y, position.z);
}

// Affects the angles only; position and scale slots filled earlier stay as they were.
TweenerManager& TweenerExtensionTransform::TransformRotateToLocal(TweenerManager& manager,
                                                                  const Engine::Node* dest) {
    if (!dest) return manager;
    Engine::Vector3 angles = dest->LocalEulerAngles();
    return RotateTo(manager, angles.x, angles.y, angles.z);
}

// Fills seven slots: three for world position, one for the world z angle, three for scale. Later
// movement of the destination is not followed.
TweenerManager& TweenerExtensionTransform::TransformToWorld(TweenerManager& manager,
                                                            const Engine::Node* dest) {
    if (!dest) return manager;
    // This world scale becomes the end of a local scale tween, so the two agree when the moving
    // node's parent has a world scale of 1.
    Engine::Vector3 scale = dest->LossyScale();
    TransformMoveToWorld(manager, dest);
    // Only z is matched in world space; the x and y angles of the node get no slot here.
    RotateToWorldZ(manager, dest->EulerAngles().z);
    return ScaleTo(manager, scale.x, scale.y, scale.z);
}

TweenerManager& TweenerExtensionTransform::TransformMoveToWorld(TweenerManager& manager,
                                                                const Engine::Node* dest) {
    if (!dest) return manager;
    // The destination's z is kept, whereas the rectangle counterpart in
    // TweenerExtensionRectTransform passes 0.
    Engine::Vector3 position = dest->Position();
    return MoveToWorld(manager, position.x, position.y, position.z);
}

// Acts immediately. A null destination means no change; it does not detach the node from its
// parent.
TweenerManager& TweenerExtensionTransform::TransformReparent(TweenerManager& manager, Engine::Node* dest) {
    Engine::Node* node = manager.Transform();
    if (!node || !dest) return manager;
    // Keeping the world placement changes the local values, so call this before local operations,
    // whose begin values would otherwise date from the old parent. With unrotated, unscaled
    // parents at x 100 and then 80, a child at local x 5 stays at world 105 but now has local x
    // 25. A MoveToX configured earlier would still begin at 5.
    node->SetParent(dest, Engine::KeepPlacement::World);
    return manager;
}

// Binds each name to its adapter. The type argument tells what the entry takes: a float for the
// coordinates, a node for the operations towards another node.
void TweenerExtensionTransform::RegisterTweenTypes() {
    TweenTypeValue::Register<float>(Move_X, Entry<&MoveXType>());
    TweenTypeValue::Register<float>(Move_Y, Entry<&MoveYType>());
    TweenTypeValue::Register<float>(Move_Z, Entry<&MoveZType>());
    TweenTypeValue::Register<float>(Move_World_X, Entry<&MoveWorldXType>());
    TweenTypeValue::Register<float>(Move_World_Y, Entry<&MoveWorldYType>());
    TweenTypeValue::Register<float>(Move_World_Z, Entry<&MoveWorldZType>());
    TweenTypeValue::Register<float>(Rotate_X, Entry<&RotateXType>());
    TweenTypeValue::Register<float>(Rotate_Y, Entry<&RotateYType>());
    TweenTypeValue::Register<float>(Rotate_Z, Entry<&RotateZType>());
    TweenTypeValue::Register<float>(Rotate_World_Z, Entry<&RotateWorldZType>());
    // Scale_All and Scale_2D are registry names only. Their adapters fill the per-axis slots, so
    // using them beside Scale_X addresses the same x slot twice.
    TweenTypeValue::Register<float>(Scale_All, Entry<&ScaleAllType>());
    TweenTypeValue::Register<float>(Scale_2D, Entry<&Scale2DType>());
    TweenTypeValue::Register<float>(Scale_X, Entry<&ScaleXType>());
    TweenTypeValue::Register<float>(Scale_Y, Entry<&ScaleYType>());
    TweenTypeValue::Register<float>(Scale_Z, Entry<&ScaleZType>());
    // From here on the value is an object. The entries are declared for a node, yet their adapters
    // also accept a component and use the node it sits on.
    TweenTypeValue::Register<Engine::Node>(Transform_Local_All, Entry<&LocalAllType>());
    TweenTypeValue::Register<Engine::Node>(Transform_Local_Rotate, Entry<&LocalRotateType>());
    TweenTypeValue::Register<Engine::Node>(Transform_Local_Move, Entry<&LocalMoveType>());
    TweenTypeValue::Register<Engine::Node>(Transform_World_All, Entry<&WorldAllType>());
    TweenTypeValue::Register<Engine::Node>(Transform_World_Move, Entry<&WorldMoveType>());
    TweenTypeValue::Register<Engine::Node>(Transform_Reparent, Entry<&ReparentType>());
}

}  // namespace Framework::Tweens

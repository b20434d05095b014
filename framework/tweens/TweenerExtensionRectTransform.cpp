#include "framework/tweens/TweenerExtensionRectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {
namespace {

using Engine::RectTransform;
using Engine::Vector2;

// One value of a rectangle, read and written; every writer changes only its own
// component.
struct Geometry {
    static float AnchoredX(const RectTransform& r) { return r.AnchoredPosition().x; }
    static void SetAnchoredX(RectTransform& r, float v) {
        Vector2 p = r.AnchoredPosition();
        p.x = v;
        r.SetAnchoredPosition(p);
    }
    static float AnchoredY(const RectTransform& r) { return r.AnchoredPosition().y; }
    static void SetAnchoredY(RectTransform& r, float v) {
        Vector2 p = r.AnchoredPosition();
        p.y = v;
        r.SetAnchoredPosition(p);
    }
    // Insets, positive inwards: left and bottom are the lower-left offset, right and
    // top the upper-right offset negated.
    static float Left(const RectTransform& r) { return r.OffsetMin().x; }
    static void SetLeft(RectTransform& r, float v) {
        Vector2 o = r.OffsetMin();
        o.x = v;
        r.SetOffsetMin(o);
    }
    static float Bottom(const RectTransform& r) { return r.OffsetMin().y; }
    static void SetBottom(RectTransform& r, float v) {
        Vector2 o = r.OffsetMin();
        o.y = v;
        r.SetOffsetMin(o);
    }
    static float Right(const RectTransform& r) { return -r.OffsetMax().x; }
    static void SetRight(RectTransform& r, float v) {
        Vector2 o = r.OffsetMax();
        o.x = -v;
        r.SetOffsetMax(o);
    }
    static float Top(const RectTransform& r) { return -r.OffsetMax().y; }
    static void SetTop(RectTransform& r, float v) {
        Vector2 o = r.OffsetMax();
        o.y = -v;
        r.SetOffsetMax(o);
    }
    static float Width(const RectTransform& r) { return r.Size().x; }
    static void SetWidth(RectTransform& r, float v) { r.SetSize(Engine::RectAxis::Horizontal, v); }
    static float Height(const RectTransform& r) { return r.Size().y; }
    static void SetHeight(RectTransform& r, float v) { r.SetSize(Engine::RectAxis::Vertical, v); }
    static float AnchorMinX(const RectTransform& r) { return r.AnchorMin().x; }
    static void SetAnchorMinX(RectTransform& r, float v) {
        Vector2 a = r.AnchorMin();
        a.x = v;
        r.SetAnchorMin(a);
    }
    static float AnchorMinY(const RectTransform& r) { return r.AnchorMin().y; }
    static void SetAnchorMinY(RectTransform& r, float v) {
        Vector2 a = r.AnchorMin();
        a.y = v;
        r.SetAnchorMin(a);
    }
    static float AnchorMaxX(const RectTransform& r) { return r.AnchorMax().x; }
    static void SetAnchorMaxX(RectTransform& r, float v) {
        Vector2 a = r.AnchorMax();
        a.x = v;
        r.SetAnchorMax(a);
    }
    static float AnchorMaxY(const RectTransform& r) { return r.AnchorMax().y; }
    static void SetAnchorMaxY(RectTransform& r, float v) {
        Vector2 a = r.AnchorMax();
        a.y = v;
        r.SetAnchorMax(a);
    }
    static float PivotX(const RectTransform& r) { return r.Pivot().x; }
    static void SetPivotX(RectTransform& r, float v) {
        Vector2 p = r.Pivot();
        p.x = v;
        r.SetPivot(p);
    }
    static float PivotY(const RectTransform& r) { return r.Pivot().y; }
    static void SetPivotY(RectTransform& r, float v) {
        Vector2 p = r.Pivot();
        p.y = v;
        r.SetPivot(p);
    }
};

using Getter = float (*)(const RectTransform&);
using Setter = void (*)(RectTransform&, float);

template <std::string_view const& Name>
constexpr int32_t HASH = TweenerManager::NameHashCode(Name);

RectTransform* RectOfManager(const TweenerManager& manager) {
    Engine::Node* node = manager.Transform();
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

// A step: the rectangle is looked up again, so one removed meanwhile is left alone.
template <Setter Set>
void ApplyToRect(TweenerManager& owner, const TweenerManager::TweenerAction& slot) {
    if (RectTransform* rect = RectOfManager(owner)) Set(*rect, slot.Value(owner.Percentage()));
}

template <int32_t Hash, Getter Get, Setter Set>
TweenerManager& Configure(TweenerManager& manager, float end) {
    RectTransform* rect = RectOfManager(manager);
    if (!rect) return manager;
    TweenerManager::TweenerAction& slot = manager.GetTweenerActionFloat(Hash, Get(*rect), end);
    if (!slot.action) slot.action = TweenerManager::SlotAction::Bind<&ApplyToRect<Set>>();
    return manager;
}

using R = TweenerExtensionRectTransform;

template <TweenerManager& (*Operation)(TweenerManager&, float)>
void NumberType(TweenerManager& manager, const TweenTypeValue& value) {
    Operation(manager, value.GetNumberValue());
}

void WorldMoveType(TweenerManager& manager, const TweenTypeValue& value) {
    R::RectTransformMoveToWorld(manager, R::RectOf(value.GetObjectValue()));
}

template <auto Function>
TweenTypeValue::ActionType::Callback Entry() {
    return TweenTypeValue::ActionType::Callback::Bind<Function>();
}

}  // namespace

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToX(TweenerManager& manager, float end) {
    return Configure<HASH<Move_AnchoredX>, &Geometry::AnchoredX, &Geometry::SetAnchoredX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToY(TweenerManager& manager, float end) {
    return Configure<HASH<Move_AnchoredY>, &Geometry::AnchoredY, &Geometry::SetAnchoredY>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveLeftEdge(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Edge_Left>, &Geometry::Left, &Geometry::SetLeft>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveRightEdge(TweenerManager& manager,
                                                                          float end) {
    return Configure<HASH<RectTransform_Edge_Right>, &Geometry::Right, &Geometry::SetRight>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveTopEdge(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Edge_Top>, &Geometry::Top, &Geometry::SetTop>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveBottomEdge(TweenerManager& manager,
                                                                           float end) {
    return Configure<HASH<RectTransform_Edge_Bottom>, &Geometry::Bottom, &Geometry::SetBottom>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformSizeWidth(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Size_Width>, &Geometry::Width, &Geometry::SetWidth>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformSizeHeight(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Size_Height>, &Geometry::Height, &Geometry::SetHeight>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMinX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_X_Min>, &Geometry::AnchorMinX, &Geometry::SetAnchorMinX>(
        manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMinY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_Y_Min>, &Geometry::AnchorMinY, &Geometry::SetAnchorMinY>(
        manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMaxX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_X_Max>, &Geometry::AnchorMaxX, &Geometry::SetAnchorMaxX>(
        manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformAnchorMaxY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Anchor_Y_Max>, &Geometry::AnchorMaxY, &Geometry::SetAnchorMaxY>(
        manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformPivotX(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Pivot_X>, &Geometry::PivotX, &Geometry::SetPivotX>(manager, end);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformPivotY(TweenerManager& manager, float end) {
    return Configure<HASH<RectTransform_Pivot_Y>, &Geometry::PivotY, &Geometry::SetPivotY>(manager, end);
}

Engine::Vector3 TweenerExtensionRectTransform::PositionWithPivotOffset(const RectTransform& rect) {
    Engine::Vector3 position = rect.GetNode()->Position();
    Vector2 size = rect.Size();
    Vector2 pivot = rect.Pivot();
    position.x -= size.x * (pivot.x - 0.5f);
    position.y -= size.y * (pivot.y - 0.5f);
    return position;
}

RectTransform* TweenerExtensionRectTransform::RectOf(Engine::Object* object) {
    if (auto* rect = Engine::Cast<RectTransform>(object)) return rect;
    if (auto* node = Engine::Cast<Engine::Node>(object)) return node->GetComponent<RectTransform>();
    return nullptr;
}

TweenerManager& TweenerExtensionRectTransform::RectTransformMoveToWorld(TweenerManager& manager,
                                                                        const RectTransform* dest) {
    if (!dest || !dest->GetNode()) return manager;
    Engine::Vector3 position = PositionWithPivotOffset(*dest);
    return TweenerExtensionTransform::MoveToWorld(manager, position.x, position.y, 0);
}

TweenerManager& TweenerExtensionRectTransform::RectTransformToWorld(TweenerManager& manager,
                                                                    const RectTransform* dest) {
    if (!dest || !dest->GetNode()) return manager;
    const Engine::Node* node = dest->GetNode();
    Engine::Vector3 scale = node->LossyScale();
    RectTransformMoveToWorld(manager, dest);
    TweenerExtensionTransform::RotateToWorldZ(manager, node->EulerAngles().z);
    return TweenerExtensionTransform::ScaleTo(manager, scale.x, scale.y, scale.z);
}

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
    TweenTypeValue::Register<RectTransform>(RectTransform_World_Move, Entry<&WorldMoveType>());
}

}  // namespace Framework::Tweens

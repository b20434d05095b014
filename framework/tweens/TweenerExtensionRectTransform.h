#pragma once
// Tween operations on an interface rectangle's geometry: anchored position, edge
// insets (positive inwards), size, anchors and pivot, and moves onto another
// rectangle's place in the world. The manager's node must carry a RectTransform;
// on a node without one the operations configure nothing. Calls chain:
//   TweenerExtensionRectTransform::RectTransformMoveToY(manager, -40).Tween(0.3f);
// The registry names ("Move/AnchoredX" …) are the constants below.
#include <string_view>

#include "engine/core/Math3D.h"
#include "framework/tweens/TweenerManager.h"

namespace Engine {
class Object;
class RectTransform;
}  // namespace Engine

namespace Framework::Tweens {

class TweenerExtensionRectTransform {
public:
    TweenerExtensionRectTransform() = delete;

    static constexpr std::string_view Move_AnchoredX = "Move/AnchoredX";
    static constexpr std::string_view Move_AnchoredY = "Move/AnchoredY";
    static constexpr std::string_view RectTransform_Edge_Left = "RectTransform/Edge/Left";
    static constexpr std::string_view RectTransform_Edge_Right = "RectTransform/Edge/Right";
    static constexpr std::string_view RectTransform_Edge_Top = "RectTransform/Edge/Top";
    static constexpr std::string_view RectTransform_Edge_Bottom = "RectTransform/Edge/Bottom";
    static constexpr std::string_view RectTransform_Size_Width = "RectTransform/Size/Width";
    static constexpr std::string_view RectTransform_Size_Height = "RectTransform/Size/Height";
    static constexpr std::string_view RectTransform_Anchor_X_Max = "RectTransform/Anchor/X/Max";
    static constexpr std::string_view RectTransform_Anchor_X_Min = "RectTransform/Anchor/X/Min";
    static constexpr std::string_view RectTransform_Anchor_Y_Max = "RectTransform/Anchor/Y/Max";
    static constexpr std::string_view RectTransform_Anchor_Y_Min = "RectTransform/Anchor/Y/Min";
    static constexpr std::string_view RectTransform_Pivot_X = "RectTransform/Pivot/X";
    static constexpr std::string_view RectTransform_Pivot_Y = "RectTransform/Pivot/Y";
    static constexpr std::string_view RectTransform_World_Move = "RectTransform/World/Move";

    // --- anchored position
    static TweenerManager& RectTransformMoveToX(TweenerManager& manager, float end);
    static TweenerManager& RectTransformMoveToY(TweenerManager& manager, float end);
    // --- edge insets
    static TweenerManager& RectTransformMoveLeftEdge(TweenerManager& manager, float end);
    static TweenerManager& RectTransformMoveRightEdge(TweenerManager& manager, float end);
    static TweenerManager& RectTransformMoveTopEdge(TweenerManager& manager, float end);
    static TweenerManager& RectTransformMoveBottomEdge(TweenerManager& manager, float end);
    // --- size
    static TweenerManager& RectTransformSizeWidth(TweenerManager& manager, float end);
    static TweenerManager& RectTransformSizeHeight(TweenerManager& manager, float end);
    // --- anchors and pivot
    static TweenerManager& RectTransformAnchorMinX(TweenerManager& manager, float end);
    static TweenerManager& RectTransformAnchorMinY(TweenerManager& manager, float end);
    static TweenerManager& RectTransformAnchorMaxX(TweenerManager& manager, float end);
    static TweenerManager& RectTransformAnchorMaxY(TweenerManager& manager, float end);
    static TweenerManager& RectTransformPivotX(TweenerManager& manager, float end);
    static TweenerManager& RectTransformPivotY(TweenerManager& manager, float end);
    // --- onto another rectangle (a null one configures nothing)
    // The world moves to the centre of `dest` (pivot-corrected), at z 0.
    static TweenerManager& RectTransformMoveToWorld(TweenerManager& manager,
                                                    const Engine::RectTransform* dest);
    // The same, with dest's world angle z and world scale.
    static TweenerManager& RectTransformToWorld(TweenerManager& manager, const Engine::RectTransform* dest);

    // The world position of the rectangle's centre (for an unscaled rectangle): its
    // node's world position less (width × (pivot x − 0.5), height × (pivot y − 0.5)).
    static Engine::Vector3 PositionWithPivotOffset(const Engine::RectTransform& rect);
    // The rectangle an authored object stands for: the component itself, or the
    // rectangle of a node; null otherwise.
    static Engine::RectTransform* RectOf(Engine::Object* object);

    // Adds the interface-rectangle names to the registry (once, by TweenerTypeInitializer).
    static void RegisterTweenTypes();
};

}  // namespace Framework::Tweens

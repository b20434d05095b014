#pragma once
// Tween operations on a scene node's placement: local and world position, Euler
// angles, local scale, and re-parenting. Each reads where the manager's node is now
// as the begin value and writes one coordinate every step, leaving the others as
// they are at that moment; calls chain on the manager:
//   TweenerExtensionTransform::ScaleTo2D(TweenerExtensionTransform::MoveToY(manager, 3), 1.2f)
//       .Tween(0.4f);
// Angles follow one rule: the begin angle is read into (-180, 180], and a z end
// above 180 (up to 360) turns the short way, so 350 from 10 is a 20° turn through 0.
// The registry names ("Move/X" …) are the constants below.
#include <string_view>

#include "framework/tweens/TweenerManager.h"

namespace Engine {
class Node;
class Object;
}  // namespace Engine

namespace Framework::Tweens {

class TweenerExtensionTransform {
public:
    TweenerExtensionTransform() = delete;

    static constexpr std::string_view Move_X = "Move/X";
    static constexpr std::string_view Move_Y = "Move/Y";
    static constexpr std::string_view Move_Z = "Move/Z";
    static constexpr std::string_view Move_World_X = "Move/World/X";
    static constexpr std::string_view Move_World_Y = "Move/World/Y";
    static constexpr std::string_view Move_World_Z = "Move/World/Z";
    static constexpr std::string_view Rotate_X = "Rotate/X";
    static constexpr std::string_view Rotate_Y = "Rotate/Y";
    static constexpr std::string_view Rotate_Z = "Rotate/Z";
    static constexpr std::string_view Rotate_World_Z = "Rotate/World/Z";
    static constexpr std::string_view Scale_All = "Scale/All";
    static constexpr std::string_view Scale_2D = "Scale/2D";
    static constexpr std::string_view Scale_X = "Scale/X";
    static constexpr std::string_view Scale_Y = "Scale/Y";
    static constexpr std::string_view Scale_Z = "Scale/Z";
    static constexpr std::string_view Transform_Local_All = "Transform/Local/All";
    static constexpr std::string_view Transform_Local_Rotate = "Transform/Local/Rotate";
    static constexpr std::string_view Transform_Local_Move = "Transform/Local/Move";
    static constexpr std::string_view Transform_World_All = "Transform/World/All";
    static constexpr std::string_view Transform_World_Move = "Transform/World/Move";
    static constexpr std::string_view Transform_Reparent = "Transform/Reparent";

    // --- local position
    static TweenerManager& MoveToX(TweenerManager& manager, float end);
    static TweenerManager& MoveToY(TweenerManager& manager, float end);
    static TweenerManager& MoveToZ(TweenerManager& manager, float end);
    static TweenerManager& MoveTo(TweenerManager& manager, float x, float y, float z);
    static TweenerManager& MoveTo2D(TweenerManager& manager, float x, float y);
    // --- world position
    static TweenerManager& MoveToWorldX(TweenerManager& manager, float end);
    static TweenerManager& MoveToWorldY(TweenerManager& manager, float end);
    static TweenerManager& MoveToWorldZ(TweenerManager& manager, float end);
    static TweenerManager& MoveToWorld(TweenerManager& manager, float x, float y, float z);
    // --- Euler angles (degrees)
    static TweenerManager& RotateToX(TweenerManager& manager, float end);
    static TweenerManager& RotateToY(TweenerManager& manager, float end);
    static TweenerManager& RotateToZ(TweenerManager& manager, float end);
    static TweenerManager& RotateToWorldZ(TweenerManager& manager, float end);
    static TweenerManager& RotateTo(TweenerManager& manager, float x, float y, float z);
    // --- local scale
    static TweenerManager& ScaleToX(TweenerManager& manager, float end);
    static TweenerManager& ScaleToY(TweenerManager& manager, float end);
    static TweenerManager& ScaleToZ(TweenerManager& manager, float end);
    static TweenerManager& ScaleTo(TweenerManager& manager, float x, float y, float z);
    static TweenerManager& ScaleTo(TweenerManager& manager, float v);
    // x and y; z stays.
    static TweenerManager& ScaleTo2D(TweenerManager& manager, float v);
    // --- towards another node (a null destination configures nothing)
    // Its local position, local Euler angles and local scale.
    static TweenerManager& TransformToLocal(TweenerManager& manager, const Engine::Node* dest);
    static TweenerManager& TransformMoveToLocal(TweenerManager& manager, const Engine::Node* dest);
    static TweenerManager& TransformRotateToLocal(TweenerManager& manager, const Engine::Node* dest);
    // Its world position, world angle z, and its world scale taken as the local scale.
    static TweenerManager& TransformToWorld(TweenerManager& manager, const Engine::Node* dest);
    static TweenerManager& TransformMoveToWorld(TweenerManager& manager, const Engine::Node* dest);
    // Makes `dest` the parent now, at configuration, keeping the world placement.
    static TweenerManager& TransformReparent(TweenerManager& manager, Engine::Node* dest);

    // The node an authored object stands for: a node, or the node of a component
    // (an interface rectangle stands for its node); null otherwise.
    static Engine::Node* NodeOf(Engine::Object* object);

    // The angle rule: a begin angle (as the engine reads it, 0..360) into (-180, 180];
    // a z end above 180 and at most 360 less 360, any other as given.
    static float BeginAngle(float angle) { return angle > 180 ? angle - 360 : angle; }
    static float EndAngleZ(float angle) { return angle > 180 && angle <= 360 ? angle - 360 : angle; }

    // Adds the scene-node names to the registry (once, by TweenerTypeInitializer).
    static void RegisterTweenTypes();
};

}  // namespace Framework::Tweens

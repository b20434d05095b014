#include "framework/utils/TransformExtension.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Framework::Utils {

void TransformExtension::Clear(Engine::Node* node) {
    if (!node) return;
    if (Engine::Scene* scene = node->GetScene()) {
        std::vector<Engine::Node*> children;
        children.reserve(node->ChildCount());
        for (const auto& child : node->Children()) children.push_back(child.get());
        for (Engine::Node* child : children) scene->Destroy(child);
        return;
    }
    while (node->ChildCount() > 0) node->Child(node->ChildCount() - 1)->Detach();
}

// --- one coordinate of the placement

namespace {

float Combined(float current, float value, bool additive) {
    return additive ? current + value : value;
}

float Scaled(float current, float value, bool multiply) {
    return multiply ? current * value : value;
}

}  // namespace

void TransformExtension::SetLocalPositionX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.x = Combined(position.x, x, additive);
    node->SetLocalPosition(position);
}

void TransformExtension::SetLocalPositionY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.y = Combined(position.y, y, additive);
    node->SetLocalPosition(position);
}

void TransformExtension::SetLocalPositionZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->LocalPosition();
    position.z = Combined(position.z, z, additive);
    node->SetLocalPosition(position);
}

void TransformExtension::SetPositionX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.x = Combined(position.x, x, additive);
    node->SetPosition(position);
}

void TransformExtension::SetPositionY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.y = Combined(position.y, y, additive);
    node->SetPosition(position);
}

void TransformExtension::SetPositionZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 position = node->Position();
    position.z = Combined(position.z, z, additive);
    node->SetPosition(position);
}

void TransformExtension::SetLocalEulerAngleX(Engine::Node* node, float x, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.x = Combined(angles.x, x, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetLocalEulerAngleY(Engine::Node* node, float y, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.y = Combined(angles.y, y, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetLocalEulerAngleZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.z = Combined(angles.z, z, additive);
    node->SetLocalEulerAngles(angles);
}

void TransformExtension::SetEulerAngleZ(Engine::Node* node, float z, bool additive) {
    if (!node) return;
    Engine::Vector3 angles = node->EulerAngles();
    angles.z = Combined(angles.z, z, additive);
    node->SetEulerAngles(angles);
}

void TransformExtension::SetLocalScaleX(Engine::Node* node, float x, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.x = Scaled(scale.x, x, multiply);
    node->SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleY(Engine::Node* node, float y, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.y = Scaled(scale.y, y, multiply);
    node->SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleZ(Engine::Node* node, float z, bool multiply) {
    if (!node) return;
    Engine::Vector3 scale = node->LocalScale();
    scale.z = Scaled(scale.z, z, multiply);
    node->SetLocalScale(scale);
}

}  // namespace Framework::Utils

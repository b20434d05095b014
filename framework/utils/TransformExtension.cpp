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

}  // namespace Framework::Utils

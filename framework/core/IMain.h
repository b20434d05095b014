#pragma once
// The start-up component's contract, registered in the service locator: the
// root scene node (to put components on and parent loaded content under), that
// node's place in the tree, and the component itself as the host of the
// framework's frame routines (asset loading, remote calls).
//   Locator::Get<IMain>()->Behaviour()->StartRoutine(Load());
#include "engine/core/TypeInfo.h"

namespace Engine {
class Component;
class Node;
}  // namespace Engine

namespace Framework {

class IMain {
    ENGINE_INTERFACE(IMain)
public:
    virtual ~IMain() = default;
    virtual Engine::Node* RootNode() const = 0;
    // The root node as a place in the scene tree (position, parent, children).
    virtual Engine::Node* RootTransform() const = 0;
    virtual Engine::Component* Behaviour() = 0;
};

}  // namespace Framework

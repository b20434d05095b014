#pragma once
// Internal: the activation, enabling and destruction steps shared by Node,
// Component and Scene. Not for use outside engine/scene.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Engine {

class SceneLifecycle {
public:
    // Recomputes "active in hierarchy" below and including `node`, waking and
    // enabling or disabling components where it changed.
    static void RefreshActive(Node* node);
    static void EnableComponent(Component* component);
    static void DisableComponent(Component* component);
    static void WakeAndEnable(Component* component);
    static void DestroyComponentNow(Component* component);
    static void DestroyNodeNow(Node* node);
    static void SetSceneRecursive(Node* node, Scene* scene);
    // Calls a hook, logging an exception that escapes it with the component's path.
    template <class F>
    static void Call(Component* component, const char* hook, F&& body);
    static std::string Describe(const Component* component);

private:
    static void Deactivate(Node* node);
    static void MarkDestroyed(Node* node);
};

}  // namespace Engine

#include "engine/core/Log.h"

namespace Engine {
template <class F>
void SceneLifecycle::Call(Component* component, const char* hook, F&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Log::Exception(error, Describe(component) + " " + hook);
    } catch (...) {
        Log::Error("Unknown exception in " + Describe(component) + " " + hook);
    }
}
}  // namespace Engine

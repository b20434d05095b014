#pragma once
// Base of behaviour attached to a node. The scene calls the lifecycle hooks, in
// this order for each component: Awake (once, when its node is first active),
// OnEnable (each time it becomes active and enabled), Start (once, before its
// first Update), Update and LateUpdate (each frame while active and enabled),
// OnDisable, OnDestroy; OnApplicationQuit before shutdown. Only the scene calls
// them. Update and LateUpdate are called only on classes that override them
// (found through ENGINE_TYPE), so a scene of many passive components costs
// nothing per frame. A component may host frame routines (see Routine.h).
// Listeners it adds for its whole life go into Connections(): they are taken
// out right after OnDestroy, so no component has to remove them by hand.
#include <cstdint>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace Engine {

class Node;
class Scene;

class Component : public Object {
    ENGINE_TYPE(Component, Object)

public:
    using FrameHookRoot = Component;

    Component();
    ~Component() override;

    Node* GetNode() const { return _node; }
    Scene* GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its node active in the hierarchy (OnEnable has run).
    bool IsActiveAndEnabled() const { return _isEnabledInHierarchy; }
    bool HasStarted() const { return _started; }
    // False once destroyed (even before its memory is released at the end of the frame).
    bool IsDestroyed() const { return _destroyed; }

    // Starts a routine hosted by this component. The routine has already run
    // up to its first wait; it ends when finished, stopped, or when this
    // component is destroyed or its node deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A reader that fills a component's fields before adding it to its node
    // calls this once it is there: a component whose setters act on its node
    // catches up here, once, with the values read (a rectangle places its node).
    virtual void OnFieldsRead() {}

    // Lookups on the same node, its ancestors and its children.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The node's children were added, removed or reordered.
    virtual void OnChildrenChanged() {}
    // The node was given another parent.
    virtual void OnParentChanged() {}
    // True for the component that places its node in the parent's rectangle
    // (the node keeps its first such one at hand: Node::LayoutRect).
    virtual bool IsLayoutRect() const { return false; }

    // This component's listeners, ended right after OnDestroy (or when it is
    // released without having been destroyed through its scene).
    ScopedConnections& Connections() { return _connections; }

private:
    friend class Node;
    friend class Scene;
    friend class SceneLifecycle;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _isEnabledInHierarchy = false;
    bool _destroyed = false;
    bool _startPending = false;
    bool _undeclaredType = false;
    // Where the component sits in the scene's Update and LateUpdate lists (-1: not there).
    int32_t _updateIndex = -1;
    int32_t _lateUpdateIndex = -1;
    ScopedConnections _connections;
};

}  // namespace Engine

#include "engine/scene/Node.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return _node ? _node->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _node ? _node->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _node ? _node->GetComponentInChildren<T>(includeInactive) : nullptr;
}
}  // namespace Engine

#pragma once
// The scene: the tree of nodes and the frame loop that drives their components.
//
// One frame, in this order:
//   1. clock (Time::BeginFrame)
//   2. Input systems: input and pointer events
//   3. pending Start calls (components enabled since the last frame; a Start
//      that enables others starts them too)
//   4. Update of every started, active and enabled component whose class
//      overrides it, in the order they were enabled
//   5. routines waiting for the next frame, for seconds or for a condition
//   6. Animation systems
//   7. LateUpdate (the same, for classes that override it)
//   8. Layout systems (the interface layout pass)
//   9. Render systems
//  10. routines waiting for the end of the frame
//  11. deferred destroys that are due, then release of destroyed objects
//  12. FrameEnd systems (e.g. saving changed preferences)
// An exception escaping one component's hook is logged with the node path and
// component type, and the frame goes on with the next component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"

namespace Engine {

enum class FramePhase { Input, Animation, Layout, Render, FrameEnd };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run (the most recently created one still alive).
    static Scene* Current();

    // --- the tree
    const std::vector<std::unique_ptr<Node>>& TopLevel() const;
    Node* CreateNode(std::string_view name, Node* parent = nullptr);
    // Attaches a detached tree under `parent` (null: top level) as its last child.
    // If it ends up active, its components wake and enable now, parents first.
    Node* Attach(std::unique_ptr<Node> node, Node* parent = nullptr,
                 KeepPlacement keep = KeepPlacement::Local);
    // A node by its path from the top ("Main/Canvas/Button"; a leading "/" is allowed).
    Node* FindByPath(std::string_view path) const;
    // Every component in the scene that is a T, in tree order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& node : TopLevel()) {
            for (T* component : node->GetComponentsInChildren<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

    // --- the frame
    void Frame();
    void AddSystem(FramePhase phase, Delegate<void()> system);
    void RemoveSystem(FramePhase phase, const Delegate<void()>& system);

    // --- destruction: a node (with its subtree) or a single component
    // At the end of this frame (or, with a delay, of the frame in which that
    // many scaled seconds have passed).
    void Destroy(Object* object, float delaySeconds = 0);
    // Now: OnDisable and OnDestroy run and every Ref reads null at once; the
    // memory is released at the end of the frame.
    void DestroyImmediate(Object* object);

    // --- quitting
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // OnApplicationQuit for every active component, then everything is destroyed.
    void Shutdown();

    RoutineScheduler& Routines() { return _routines; }
    // How many components the Update and LateUpdate steps call.
    size_t UpdateCount() const { return _updaters.members.size() - _updaters.holes; }
    size_t LateUpdateCount() const { return _lateUpdaters.members.size() - _lateUpdaters.holes; }
    int64_t FrameNumber() const { return _frameNumber; }

private:
    friend class SceneLifecycle;
    friend class Node;
    friend class Component;

    void RunSystems(FramePhase phase);
    void RunPendingStarts();
    void ProcessDestroyQueue();

    // The components one per-frame hook is called on, in the order they were
    // enabled; null where one left, compacted between frames.
    struct HookList {
        std::vector<Component*> members;
        size_t holes = 0;

        void Join(Component* component, int32_t& index);
        void Leave(int32_t& index);
        void Compact(int32_t Component::*index);
    };
    template <class Hook>
    void CallEach(const HookList& list, const char* name, Hook hook);

    std::unique_ptr<Node> _root;
    HookList _updaters;
    HookList _lateUpdaters;
    std::vector<Ref<Component>> _pendingStarts;
    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<std::unique_ptr<Object>> _graveyard;
    Event<> _systems[5];
    RoutineScheduler _routines;
    bool _quitRequested = false;
    bool _shutDown = false;
    int64_t _frameNumber = 0;
    Scene* _previousCurrent = nullptr;
};

// Destroys through the object's own scene (see Scene::Destroy).
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);

}  // namespace Engine

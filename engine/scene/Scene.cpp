/*
 * Drives a scene: it runs each frame's phases in a fixed order, calls component hooks as nodes
 * become active or inactive, and destroys objects in stages. RefreshActive works out a node's
 * state and passes changes down the tree, where enabling a component enters it in the update lists
 * and the queue for Start. Frame then walks those lists between the system phases and routine
 * steps. Destroyed objects are unlinked at once but wait in the graveyard until the end of the
 * frame, so code still running on them keeps valid memory.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneLifecycle.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {
Scene* currentScene = nullptr;
}

// --- lifecycle steps

std::string SceneLifecycle::Describe(const Component* component) {
    std::string path = component->GetNode() ? component->GetNode()->Path() : std::string("(detached)");
    return path + " (" + std::string(component->GetType().Name()) + ")";
}

// RefreshActive treats a node without a scene as inactive, so the pointer has to be set through
// the subtree before any of it can be activated.
void SceneLifecycle::SetSceneRecursive(Node* node, Scene* scene) {
    node->_scene = scene;
    for (const auto& child : node->_children) SetSceneRecursive(child.get(), scene);
}

// The flag, list entries and Start request are in place before OnEnable runs. If the hook disables
// the component or deactivates its node, DisableComponent then finds complete state to undo.
void SceneLifecycle::EnableComponent(Component* component) {
    Scene* scene = component->GetScene();
    component->_isEnabledInHierarchy = true;
    const uint8_t hooks = component->_undeclaredType ? FRAME_HOOK_UPDATE | FRAME_HOOK_LATE_UPDATE
                                                     : component->GetType().GetFrameHooks();
    if (hooks & FRAME_HOOK_UPDATE) scene->_updaters.Join(component, component->_updateIndex);
    if (hooks & FRAME_HOOK_LATE_UPDATE) scene->_lateUpdaters.Join(component, component->_lateUpdateIndex);
    // The pending flag keeps a component that is switched off and on again before its Start from
    // being queued twice.
    if (!component->_started && !component->_startPending) {
        component->_startPending = true;
        scene->_pendingStarts.push_back(component);
    }
    Call(component, "OnEnable", [&] { component->OnEnable(); });
}

// A Start request is left in the queue; RunPendingStarts drops it if the component is still
// disabled by then.
void SceneLifecycle::DisableComponent(Component* component) {
    Scene* scene = component->GetScene();
    component->_isEnabledInHierarchy = false;
    scene->_updaters.Leave(component->_updateIndex);
    scene->_lateUpdaters.Leave(component->_lateUpdateIndex);
    Call(component, "OnDisable", [&] { component->OnDisable(); });
}

void SceneLifecycle::WakeAndEnable(Component* component) {
    Node* node = component->_node;
    if (!component->_awoken) {
        component->_awoken = true;
        Call(component, "Awake", [&] { component->Awake(); });
    }
    // Awake may have destroyed the component or deactivated its node, in which case OnEnable must
    // not follow. A component with _enabled false is still awoken, but goes no further.
    if (component->_destroyed || !node->_activeInHierarchy) return;
    if (component->_enabled && !component->_isEnabledInHierarchy) EnableComponent(component);
}

void SceneLifecycle::RefreshActive(Node* node) {
    Node* parent = node->_parent;
    // A node is active when its own flag is set, it is in a scene and its parent is active. With
    // an inactive parent, a child whose own flag is true still comes out false, and is picked up
    // when the parent's refresh reaches it.
    bool active = node->_activeSelf && !node->_destroyed && node->_scene && parent &&
                  (parent->_isSceneRoot || parent->_activeInHierarchy);
    if (active == node->_activeInHierarchy) return;
    if (!active) {
        Deactivate(node);
        return;
    }
    node->_activeInHierarchy = true;
    // Components and children may be added or removed by the hooks: walk by index.
    for (size_t i = 0; i < node->_components.size() && node->_activeInHierarchy; ++i) {
        Component* component = node->_components[i].get();
        if (!component->_destroyed) WakeAndEnable(component);
    }
    for (size_t i = 0; i < node->_children.size() && node->_activeInHierarchy; ++i) {
        RefreshActive(node->_children[i].get());
    }
}

// Clearing the flag first lets OnDisable see the node as inactive and makes a nested call for the
// same node return at once. Routines are stopped for disabled components too, since those can host
// them.
void SceneLifecycle::Deactivate(Node* node) {
    if (!node->_activeInHierarchy) return;
    node->_activeInHierarchy = false;
    Scene* scene = node->_scene;
    for (size_t i = 0; i < node->_components.size(); ++i) {
        Component* component = node->_components[i].get();
        if (component->_isEnabledInHierarchy) DisableComponent(component);
        if (scene) scene->_routines.StopAll(component);
    }
    for (size_t i = 0; i < node->_children.size(); ++i) Deactivate(node->_children[i].get());
}

void SceneLifecycle::DestroyComponentNow(Component* component) {
    if (component->_destroyed) return;
    // Set before any hook, so a hook that destroys the same component again returns at the check
    // above.
    component->_destroyed = true;
    Node* node = component->_node;
    Scene* scene = node ? node->_scene : nullptr;
    if (component->_isEnabledInHierarchy) DisableComponent(component);
    if (scene) scene->_routines.StopAll(component);
    if (component->_awoken) Call(component, "OnDestroy", [&] { component->OnDestroy(); });
    component->_connections.Clear();
    component->ReleaseSlot();
    if (!node) return;
    if (node->_layoutRect == component) node->FindLayoutRect();
    auto& list = node->_components;
    // Searched for only after the hooks have run, because they may have added or removed
    // components and shifted its position.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    if (scene) {
        scene->_graveyard.push_back(std::move(owned));
    }
    // Without a scene the component is released here (owned goes out of scope).
}

// Expects Deactivate to have run on the subtree, as it calls OnDestroy without OnDisable. Children
// stay linked to their parent and are later released together with it.
void SceneLifecycle::MarkDestroyed(Node* node) {
    node->_destroyed = true;
    for (size_t i = 0; i < node->_components.size(); ++i) {
        Component* component = node->_components[i].get();
        if (component->_destroyed) continue;
        component->_destroyed = true;
        if (node->_scene) node->_scene->_routines.StopAll(component);
        if (component->_awoken) Call(component, "OnDestroy", [&] { component->OnDestroy(); });
        component->_connections.Clear();
        component->ReleaseSlot();
        if (node->_layoutRect == component) node->FindLayoutRect();
    }
    for (size_t i = 0; i < node->_children.size(); ++i) MarkDestroyed(node->_children[i].get());
    node->ReleaseSlot();
}

void SceneLifecycle::DestroyNodeNow(Node* node) {
    if (node->_destroyed) return;
    // Deactivating the whole subtree first means its OnDisable calls come before the first
    // OnDestroy.
    Deactivate(node);
    MarkDestroyed(node);
    Scene* scene = node->_scene;
    Node* parent = node->_parent;
    if (!parent) return;
    auto& siblings = parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == node; });
    if (it == siblings.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned->_parent = nullptr;
    if (scene) scene->_graveyard.push_back(std::move(owned));
    parent->NotifyChildrenChanged();
}

// --- the per-frame hook lists

void Scene::HookList::Join(Component* component, int32_t& index) {
    // A negative index means the component is not in the list, so joining twice has no effect.
    if (index >= 0) return;
    index = static_cast<int32_t>(members.size());
    members.push_back(component);
}

// Leaves a hole instead of erasing, as the list may be in the middle of a walk and other members
// hold their positions. When B leaves A, B, C, the slots read A, null, C and C keeps index 2.
void Scene::HookList::Leave(int32_t& index) {
    if (index < 0) return;
    members[static_cast<size_t>(index)] = nullptr;
    ++holes;
    index = -1;
}

// Moves members, so it must not run during a walk, and it needs the index field belonging to this
// list. With 65 holes, a list of 200 slots is left alone (130 is not above 200), while one of 120
// is packed.
void Scene::HookList::Compact(int32_t Component::*index) {
    if (holes <= 64 || holes * 2 <= members.size()) return;
    std::erase(members, nullptr);
    for (size_t i = 0; i < members.size(); ++i) members[i]->*index = static_cast<int32_t>(i);
    holes = 0;
}

template <class Hook>
void Scene::CallEach(const HookList& list, const char* name, Hook hook) {
    // Components enabled during this step wait for their Start next frame.
    const size_t count = list.members.size();
    // Slots are read by index each time because a hook may grow the vector. The _started check
    // also holds back a component enabled during Update, which is already in the late list but has
    // not had its Start.
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.members[i];
        if (component && component->_started) SceneLifecycle::Call(component, name, [&] { hook(component); });
    }
}

// --- the scene

Scene::Scene() : _root(std::make_unique<Node>("")) {
    // These are set directly because the root has no parent, and RefreshActive would therefore
    // work it out as inactive.
    _root->_isSceneRoot = true;
    _root->_scene = this;
    _root->_activeInHierarchy = true;
    _previousCurrent = currentScene;
    currentScene = this;
}

Scene::~Scene() {
    // Runs while this scene is still current, so shutdown hooks that ask for Scene::Current get
    // this one.
    Shutdown();
    if (currentScene == this) currentScene = _previousCurrent;
}

Scene* Scene::Current() {
    return currentScene;
}

const std::vector<std::unique_ptr<Node>>& Scene::TopLevel() const {
    return _root->_children;
}

Node* Scene::CreateNode(std::string_view name, Node* parent) {
    return Attach(std::make_unique<Node>(name), parent);
}

Node* Scene::Attach(std::unique_ptr<Node> node, Node* parent, KeepPlacement keep) {
    Node* target = parent ? parent : _root.get();
    ENGINE_ASSERT(target->_scene == this, "attaching under a node of another scene");
    return target->AddChild(std::move(node), keep);
}

Node* Scene::FindByPath(std::string_view path) const {
    // "/UI/Button" and "UI/Button" name the same node; "/" and an empty path give null, so the
    // hidden root is not handed out.
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    Node* found = _root->Find(path);
    return found == _root.get() ? nullptr : found;
}

void Scene::AddSystem(FramePhase phase, Delegate<void()> system) {
    _systems[static_cast<int>(phase)].Add(std::move(system));
}

void Scene::RemoveSystem(FramePhase phase, const Delegate<void()>& system) {
    _systems[static_cast<int>(phase)].Remove(system);
}

void Scene::RunSystems(FramePhase phase) {
    try {
        _systems[static_cast<int>(phase)].Invoke();
    } catch (const std::exception& error) {
        Log::Exception(error, "a frame system");
    }
}

void Scene::RunPendingStarts() {
    // Start may enable further components, which queue themselves again; looping gives them their
    // Start in this same frame, before Update.
    while (!_pendingStarts.empty()) {
        std::vector<Ref<Component>> pending;
        pending.swap(_pendingStarts);
        for (const Ref<Component>& ref : pending) {
            Component* component = ref.Get();
            if (!component) continue;
            // Cleared before the enabled check, so a component skipped here as disabled can be
            // queued again when it is next enabled.
            component->_startPending = false;
            if (component->_started || !component->_isEnabledInHierarchy) continue;
            component->_started = true;
            SceneLifecycle::Call(component, "Start", [&] { component->Start(); });
        }
    }
}

void Scene::Frame() {
    ++_frameNumber;
    // Set before any system or hook runs, so routines started during this frame are filed under
    // its number and not resumed by its own StepFrame.
    _routines.SetFrame(_frameNumber);
    Time::BeginFrame();
    RunSystems(FramePhase::Input);
    RunPendingStarts();
    CallEach(_updaters, "Update", [](Component* component) { component->Update(); });
    _routines.StepFrame(_frameNumber);
    RunSystems(FramePhase::Animation);
    CallEach(_lateUpdaters, "LateUpdate", [](Component* component) { component->LateUpdate(); });
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Render);
    _routines.StepEndOfFrame(_frameNumber);
    // Comes after the end-of-frame routines, so objects they destroy without delay are also gone
    // before the FrameEnd systems run.
    ProcessDestroyQueue();
    RunSystems(FramePhase::FrameEnd);

    _updaters.Compact(&Component::_updateIndex);
    _lateUpdaters.Compact(&Component::_lateUpdateIndex);
}

// Queues the object by scaled time; a negative delay counts as zero. Queued at 10.0 with a delay
// of 0.5, it goes at the end of the first frame whose clock has reached 10.5.
void Scene::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    _destroyQueue.push_back({Ref<Object>(object), Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void Scene::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* node = Cast<Node>(object)) {
        ENGINE_ASSERT(!node->_isSceneRoot, "the scene's root cannot be destroyed");
        SceneLifecycle::DestroyNodeNow(node);
    } else if (auto* component = Cast<Component>(object)) {
        SceneLifecycle::DestroyComponentNow(component);
    } else {
        Log::Error("DestroyImmediate: " + object->Name() + " is neither a node nor a component");
    }
}

void Scene::ProcessDestroyQueue() {
    if (!_destroyQueue.empty()) {
        double now = Time::TimeSinceStart();
        std::vector<PendingDestroy> queue;
        // Hooks run below may call Destroy again. Their requests land in the emptied member queue
        // and wait for the next frame's pass.
        queue.swap(_destroyQueue);
        for (PendingDestroy& entry : queue) {
            if (!entry.object) continue;
            if (entry.dueTime <= now + 1e-9) {
                DestroyImmediate(entry.object.Get());
            } else {
                _destroyQueue.push_back(entry);
            }
        }
    }
    // Done even when the queue was empty, since DestroyImmediate also fills the graveyard during
    // the frame.
    _graveyard.clear();
}

void Scene::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Gathered before any hook runs because OnApplicationQuit may change the tree. Components
    // destroyed meanwhile stay in the graveyard, so asking them IsAlive is still valid.
    std::vector<Component*> active;
    for (const auto& node : TopLevel()) {
        for (Component* component : node->GetComponentsInChildren<Component>()) {
            if (component->IsActiveAndEnabled()) active.push_back(component);
        }
    }
    for (Component* component : active) {
        if (component->IsAlive()) {
            SceneLifecycle::Call(component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
        }
    }
    while (!_root->_children.empty()) DestroyImmediate(_root->_children.back().get());
    // Requests queued by the shutdown hooks are dropped, as the tree they could refer to has
    // already been destroyed.
    _destroyQueue.clear();
    _graveyard.clear();
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Scene* scene = nullptr;
    if (auto* node = Cast<Node>(object))
        scene = node->GetScene();
    else if (auto* component = Cast<Component>(object))
        scene = component->GetScene();
    // A detached node or component has no scene to queue it, so the call does nothing and the
    // object stays with its owner.
    if (scene) scene->Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    Scene* scene = nullptr;
    if (auto* node = Cast<Node>(object))
        scene = node->GetScene();
    else if (auto* component = Cast<Component>(object))
        scene = component->GetScene();
    if (scene) scene->DestroyImmediate(object);
}

}  // namespace Engine

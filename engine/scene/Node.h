#pragma once
// A node of the scene tree: name, active state, placement (position, rotation,
// scale, local and world), parent and ordered children, and ordered components.
// Nodes are owned by their parent (or the scene); hold a Ref<Node> elsewhere.
// Build a tree detached, then attach it to a scene: attaching under an active
// parent runs Awake and OnEnable of its components at once, parents first.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math3D.h"
#include "engine/core/Object.h"

namespace Engine {

class Component;
class Scene;

namespace detail {
// A component class that is the one layout rectangle of a node: a lookup of it
// reads the node's slot. Final, so no subclass could be answered with its base.
template <class T>
concept IsLayoutRectType = T::IsLayoutRectType && std::is_final_v<T>;
}  // namespace detail

// Whether re-parenting keeps the node where it is on screen or keeps its local values.
enum class KeepPlacement { World, Local };

class Node : public Object {
    ENGINE_TYPE(Node, Object)

public:
    explicit Node(std::string_view name = "Node");
    ~Node() override;

    Scene* GetScene() const { return _scene; }

    // --- active state
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return _parent && !_parent->_isSceneRoot ? _parent : nullptr; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t index) const;  // throws IndexOutOfRangeError
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    // Adds a detached node as the last child and returns it.
    Node* AddChild(std::unique_ptr<Node> child, KeepPlacement keep = KeepPlacement::Local);
    Node* CreateChild(std::string_view name);
    // Moves this node under `parent` (null: the scene's top level). A node outside
    // a scene has no top level: null throws InvalidOperationError (use Detach).
    void SetParent(Node* parent, KeepPlacement keep = KeepPlacement::World);
    // Takes this node out of the tree (runs OnDisable if it was active) and hands it over.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parentList().size()) - 1); }
    Node* Root();
    bool IsChildOf(const Node* ancestor) const;  // true for itself too
    // Path from the top of the tree, names joined with "/".
    std::string Path() const;
    // A descendant by a path of names relative to this node ("a/b/c"); null when absent.
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;

    // --- placement
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 Position() const;  // world
    void SetPosition(Vector3 position);
    Vector3 LocalEulerAngles() const { return _localEuler; }  // each in 0 ≤ a < 360
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Quaternion Rotation() const;  // world
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    // The world scale as far as a matrix can tell (axis lengths).
    Vector3 LossyScale() const;
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    // Set by any placement change of this node or an ancestor; cleared by the reader.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

    // --- components
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // The scene learns from a component's declared type which frame hooks
        // it overrides; a subclass without ENGINE_TYPE would report its base's,
        // so it is called for both.
        if constexpr (!detail::DeclaresOwnType<T>) raw->_undeclaredType = true;
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    Component* AddComponent(const TypeInfo& type);  // throws TypeError when it cannot be created
    // The first component that is a T (class or interface), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The node's layout rectangle: its first live component that declares itself
    // one (see Component::IsLayoutRect), or null. Interface paths ask every node
    // for it each frame, so it is kept at hand instead of searched for.
    Component* LayoutRect() const { return _layoutRect; }
    // Calls `visit` with each live component that is a T, in order, without
    // building a list (for paths that run every frame).
    template <class T, class F>
    void ForEachComponent(F&& visit) const;
    Component* GetComponent(const TypeInfo& type) const;
    // Self first, then each ancestor. Inactive nodes only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Self first, then descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

private:
    friend class Scene;
    friend class SceneLifecycle;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const;
    std::vector<std::unique_ptr<Node>>& _parentList() const;
    void MarkPlacementChanged();
    void NotifyChildrenChanged();
    void NotifyParentChanged();
    // Finds the layout rectangle again after the one held stopped being live.
    void FindLayoutRect();

    Scene* _scene = nullptr;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Component* _layoutRect = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // true only inside a scene
    bool _destroyed = false;
    bool _isSceneRoot = false;

    Vector3 _localPosition;
    Vector3 _localEuler;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    mutable Matrix4x4 _localToWorld;
    mutable bool _worldDirty = true;
    bool _hasChanged = true;
};

}  // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {

template <class T>
T* Node::GetComponent() const {
    if constexpr (detail::IsLayoutRectType<T>) return static_cast<T*>(_layoutRect);
    for (const auto& component : _components) {
        if (component->IsAlive()) {
            if (T* found = Cast<T>(component.get())) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->IsAlive()) {
            if (T* cast = Cast<T>(component.get())) found.push_back(cast);
        }
    }
    return found;
}

template <class T, class F>
void Node::ForEachComponent(F&& visit) const {
    // By index: a visit may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (!component->IsAlive()) continue;
        if (T* cast = dynamic_cast<T*>(component)) visit(cast);
    }
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* node = this; node && !node->_isSceneRoot; node = node->_parent) {
        if (!includeInactive && !node->_activeInHierarchy) continue;
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (T* component : GetComponents<T>()) found.push_back(component);
    for (const auto& child : _children) child->CollectInChildren(found, includeInactive);
}

}  // namespace Engine

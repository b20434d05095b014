/*
 * Keeps a tree of named nodes, where a parent owns its children and a node owns its components
 * through unique pointers, while parent links are plain pointers. Tree edits move that ownership
 * first, then settle placement, then pass scene and activity changes to SceneLifecycle, and call
 * the component hooks last. Placement is stored relative to the parent; the world matrix is a
 * cache marked dirty down the subtree on a change and rebuilt up the parent chain when it is next
 * read. Setters that take world values convert them through the current parent, so the parent link
 * must be right before they run.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLifecycle.h"

namespace Engine {

namespace {
// Most nodes carry a few components and a few children: the first one takes
// room for several, so building a tree (a template copy above all) does not
// regrow each list one element at a time.
constexpr size_t FIRST_CAPACITY = 4;

// Testing capacity rather than size limits the reserve to a list that has never held storage; one
// that was filled and emptied keeps its room.
template <class T>
void Append(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
    if (list.capacity() == 0) list.reserve(FIRST_CAPACITY);
    list.push_back(std::move(item));
}
}  // namespace

Node::Node(std::string_view name) {
    SetName(name);
}

Node::~Node() {
    // Children and components go with their node; their destruction hooks have
    // run already when the node was destroyed through the scene.
    _layoutRect = nullptr;
    // Components go before children, so a component's destructor still finds the child nodes in
    // place.
    _components.clear();
    _children.clear();
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Outside a scene only the flag is stored; AddChild and SetParent call RefreshActive once the
    // node is in a scene, which is when the flag takes effect.
    if (_scene) SceneLifecycle::RefreshActive(this);
}

Node* Node::Child(size_t index) const {
    if (index >= _children.size()) {
        throw IndexOutOfRangeError("Child index " + std::to_string(index) + " out of range for " + Path());
    }
    return _children[index].get();
}

// Takes over the detached child and returns a plain pointer that stays owned by this node. With
// KeepPlacement::World the child's local values are rewritten to hold its world placement;
// otherwise they stay as they are and now apply relative to this node.
Node* Node::AddChild(std::unique_ptr<Node> child, KeepPlacement keep) {
    ENGINE_ASSERT(child && !child->_parent, "AddChild takes a detached node");
    Node* raw = child.get();
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (keep == KeepPlacement::World) {
        // World values have to be read before _parent changes, since they are computed through the
        // parent chain.
        worldPosition = raw->Position();
        worldRotation = raw->Rotation();
        worldScale = raw->LossyScale();
    }
    raw->_parent = this;
    Append(_children, std::move(child));
    if (keep == KeepPlacement::World) {
        raw->SetPosition(worldPosition);
        raw->SetRotation(worldRotation);
        Vector3 parentScale = _isSceneRoot ? Vector3::One() : LossyScale();
        // Local scale is world scale over parent scale, axis by axis: 6 under a parent of 2
        // becomes 3. Under a parent scale of 0 no quotient exists, so the world value is kept as
        // the local one.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        raw->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                            divide(worldScale.z, parentScale.z)});
    }
    // Needed even when no local value changed: the setters for position and scale return early on
    // equal values, yet the new parent alone makes the cached world matrices of the subtree stale.
    raw->MarkPlacementChanged();
    if (_scene) {
        // The scene is handed down first, because RefreshActive works on nodes that already belong
        // to it.
        SceneLifecycle::SetSceneRecursive(raw, _scene);
        SceneLifecycle::RefreshActive(raw);
    }
    // Hooks run last, so they see the node with its parent, placement, scene and active state
    // settled.
    raw->NotifyParentChanged();
    NotifyChildrenChanged();
    return raw;
}

Node* Node::CreateChild(std::string_view name) {
    return AddChild(std::make_unique<Node>(name));
}

std::vector<std::unique_ptr<Node>>& Node::_parentList() const {
    ENGINE_ASSERT(_parent, "a node without parent has no siblings");
    return _parent->_children;
}

// Hands ownership to the caller: dropping the result destroys the node with its subtree. Returns
// null for a node without a parent. Local values are kept, so the world placement may change.
std::unique_ptr<Node> Node::Detach() {
    if (!_parent) return nullptr;
    Node* oldParent = _parent;
    auto& siblings = oldParent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    ENGINE_ASSERT(it != siblings.end(), "a node is missing from its parent's children");
    // The pointer is moved out before the erase; erasing the owning slot directly would delete
    // this node in the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    if (_scene) {
        // The reverse of the order in AddChild: the subtree is deactivated while it still has its
        // scene, and only then loses it.
        SceneLifecycle::RefreshActive(this);  // no parent: inactive in the hierarchy
        SceneLifecycle::SetSceneRecursive(this, nullptr);
    }
    MarkPlacementChanged();
    oldParent->NotifyChildrenChanged();
    return self;
}

void Node::SetParent(Node* parent, KeepPlacement keep) {
    // Inside a scene null means the top level, that is, the scene's root node. Resolving it before
    // the comparison makes the call do nothing for a node that is already there.
    if (!parent && _scene) parent = _scene->_root.get();
    if (parent == _parent) return;
    // Outside a scene there is no top level to move into, and the parent is the
    // node's only owner: letting go would free the node under its caller.
    if (!parent) {
        throw InvalidOperationError("Node '" + Name() +
                                    "' is not in a scene, so it has no top level to move to: use Detach");
    }
    // IsChildOf also counts the node itself, so this covers both a parent below this node and the
    // node as its own parent. Either would make a cycle that owns itself.
    ENGINE_ASSERT(!parent || !parent->IsChildOf(this), "a node cannot become its own descendant");
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    Node* oldParent = _parent;
    std::unique_ptr<Node> self;
    if (oldParent) {
        auto& siblings = oldParent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        ENGINE_ASSERT(false, "SetParent on a detached node: use AddChild or Scene::Attach");
    }
    _parent = parent;
    Append(parent->_children, std::move(self));
    if (keep == KeepPlacement::World) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent->_isSceneRoot ? Vector3::One() : parent->LossyScale();
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    MarkPlacementChanged();
    // Moving within one scene skips the walk over the subtree; activity is still refreshed below,
    // since the new parent may differ in it.
    if (parent->_scene != _scene) SceneLifecycle::SetSceneRecursive(this, parent->_scene);
    if (_scene) SceneLifecycle::RefreshActive(this);
    NotifyParentChanged();
    oldParent->NotifyChildrenChanged();
    parent->NotifyChildrenChanged();
}

// Searches the parent's list, so the cost grows with the number of siblings. A node without a
// parent reports 0, the same as a first child.
int Node::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index is the node's final position and is clamped to the list, so a large value means last
// and a negative one first.
void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    int last = static_cast<int>(siblings.size()) - 1;
    index = std::clamp(index, 0, last);
    int current = SiblingIndex();
    if (current == index) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // Inserting after the erase makes the index count without the node itself. In A B C D, moving
    // A to 2 leaves B C D, then gives B C A D, with A at 2.
    siblings.insert(siblings.begin() + index, std::move(self));
    _parent->NotifyChildrenChanged();
}

Node* Node::Root() {
    Node* node = this;
    while (node->Parent()) node = node->Parent();
    return node;
}

// A node counts as a child of itself, and a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node; node = node->_parent) {
        if (node == ancestor) return true;
    }
    return false;
}

// Names from the top down, joined by slashes, without the scene's root node; for that root the
// path is empty.
std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* node = this; node && !node->_isSceneRoot; node = node->_parent) chain.push_back(node);
    std::string path;
    // The chain was gathered from this node upwards, so it is read backwards. The test compares
    // before it decrements, which ends the unsigned index at 0; index 0 is this node and takes no
    // slash after it.
    for (size_t i = chain.size(); i-- > 0;) {
        path += chain[i]->Name();
        if (i) path += '/';
    }
    return path;
}

// Looks at direct children only. With equal names the first in sibling order wins, and destroyed
// children still in the list are passed over.
Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->Name() == name && !child->_destroyed) return child.get();
    }
    return nullptr;
}

// Follows one name per slash, always downwards from this node: "arm/hand" looks up "arm", then
// "hand" below it. A missing name gives null, and an empty path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Empty parts and "." stay on the current node, so "/arm", "arm/" and "./arm" all find
        // "arm"; a leading slash does not restart at the root.
        if (!name.empty() && name != ".") node = node->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

// --- placement

void Node::MarkPlacementChanged() {
    // A node's world matrix depends on all its ancestors, so both flags go down the whole subtree.
    // The walk does not stop at nodes that are already dirty, because _hasChanged has to be set on
    // their descendants too.
    _worldDirty = true;
    _hasChanged = true;
    for (const auto& child : _children) child->MarkPlacementChanged();
}

void Node::SetLocalPosition(Vector3 position) {
    if (_localPosition == position) return;
    _localPosition = position;
    MarkPlacementChanged();
}

Vector3 Node::Position() const {
    return LocalToWorldMatrix().Translation();
}

void Node::SetPosition(Vector3 position) {
    Node* parent = Parent();
    // The inverse of the parent's matrix turns the world point into the parent's space, which is
    // where _localPosition is measured.
    SetLocalPosition(parent ? parent->LocalToWorldMatrix().InverseAffine().MultiplyPoint(position)
                            : position);
}

void Node::SetLocalEulerAngles(Vector3 degrees) {
    Vector3 folded{Mathf::Repeat360(degrees.x), Mathf::Repeat360(degrees.y), Mathf::Repeat360(degrees.z)};
    // Many angle triples describe one rotation, so the given angles are kept, folded, instead of
    // being read back from the quaternion, which could return a different triple.
    _localEuler = folded;
    _localRotation = Quaternion::Euler(degrees);
    MarkPlacementChanged();
}

void Node::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing keeps repeated multiplications from drifting away from unit length; the angles
    // are then derived again so both forms describe the same rotation.
    _localRotation = rotation.Normalized();
    _localEuler = _localRotation.EulerAngles();
    MarkPlacementChanged();
}

Quaternion Node::Rotation() const {
    Node* parent = Parent();
    // Multiplied up the chain on each call, not cached and not taken from the matrix, so scales do
    // not enter into it.
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Node::SetRotation(const Quaternion& rotation) {
    Node* parent = Parent();
    // Solves parent × local = world for the local rotation; the inverse has to stand on the left
    // because quaternion products depend on order.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void Node::SetLocalScale(Vector3 scale) {
    if (_localScale == scale) return;
    _localScale = scale;
    MarkPlacementChanged();
}

Vector3 Node::LossyScale() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // A column of the matrix is one local axis in world space, and its length is the scale along
    // it. Lengths carry no sign, hence the walk over the chain below: -2 under -3 measures 6 and
    // the two flips cancel, while -2 under 3 gives -6.
    auto length = [&](int column) {
        return std::sqrt(m.m[column][0] * m.m[column][0] + m.m[column][1] * m.m[column][1] +
                         m.m[column][2] * m.m[column][2]);
    };
    Vector3 lossy{length(0), length(1), length(2)};
    // Keep the sign of the product of scales along the chain (mirroring).
    Vector3 sign{1, 1, 1};
    for (const Node* node = this; node && !node->_isSceneRoot; node = node->_parent) {
        if (node->_localScale.x < 0) sign.x = -sign.x;
        if (node->_localScale.y < 0) sign.y = -sign.y;
        if (node->_localScale.z < 0) sign.z = -sign.z;
    }
    return Vector3::Scale(lossy, sign);
}

// Rebuilds only when dirty, first bringing the parent's matrix up to date through the same call.
// The reference points at this node's cache, so its contents change when a later read rebuilds it.
const Matrix4x4& Node::LocalToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        Node* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _localToWorld;
}

// --- components

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    ENGINE_ASSERT(component && !component->_node, "a component belongs to one node");
    Component* raw = component.get();
    // Set before anything is called on the component, since its hooks reach the node and the scene
    // through this pointer.
    raw->_node = this;
    Append(_components, std::move(component));
    // Before waking it: a rectangle's Awake already places the node through it.
    if (!_layoutRect && raw->IsLayoutRect() && raw->IsAlive()) _layoutRect = raw;
    // On a node that is inactive or outside a scene the component is only stored, without being
    // woken here.
    if (_scene && _activeInHierarchy) SceneLifecycle::WakeAndEnable(raw);
    return raw;
}

Component* Node::AddComponent(const TypeInfo& type) {
    // This check is what makes the static_cast from Object below valid.
    if (!Component::StaticType().IsAssignableFrom(type)) {
        throw TypeError("Type " + std::string(type.Name()) + " is not a component");
    }
    std::unique_ptr<Object> object(type.CreateObject());
    auto* component = static_cast<Component*>(object.release());
    return AddComponent(std::unique_ptr<Component>(component));
}

// Matches the type itself and types derived from it; the first live match in the order of adding
// is returned.
Component* Node::GetComponent(const TypeInfo& type) const {
    for (const auto& component : _components) {
        if (component->IsAlive() && type.IsAssignableFrom(component->GetType())) return component.get();
    }
    return nullptr;
}

// Chooses the first live layout component anew, leaving null when there is none; AddComponent
// fills the pointer only while it is empty.
void Node::FindLayoutRect() {
    _layoutRect = nullptr;
    for (const auto& component : _components) {
        if (component->IsAlive() && component->IsLayoutRect()) {
            _layoutRect = component.get();
            return;
        }
    }
}

void Node::NotifyChildrenChanged() {
    if (_isSceneRoot) return;
    // A hook may add components and make the list reallocate, so the loop goes by index and reads
    // the size again each time; iterators would be left dangling.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (component->_awoken && component->IsAlive()) {
            SceneLifecycle::Call(component, "OnChildrenChanged", [&] { component->OnChildrenChanged(); });
        }
    }
}

void Node::NotifyParentChanged() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        // Components that have not been through Awake get no notice, so a hook can rely on what
        // its Awake set up.
        if (component->_awoken && component->IsAlive()) {
            SceneLifecycle::Call(component, "OnParentChanged", [&] { component->OnParentChanged(); });
        }
    }
}

}  // namespace Engine

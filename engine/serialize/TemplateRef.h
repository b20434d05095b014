#pragma once
// A field that names a scene template to copy: a template asset of a bundle
// ({"asset": "Card.prefab"}) or a node of the same tree ({"ref": "Templates/Card"},
// usually inactive). Both instantiate the same way:
//   Engine::TemplateRef _prefab;                       // authored
//   Node* card = Instantiate(_prefab, GetNode());      // null when it names nothing
// Two refs are equal when they name the same object.
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/serialize/ValueOps.h"

namespace Engine {

class Scene;

class TemplateRef {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo info("TemplateRef", nullptr, {});
        return info;
    }

    TemplateRef() = default;
    TemplateRef(std::nullptr_t) {}                                        // NOLINT: reads like a pointer
    TemplateRef(const SceneTemplate* asset) : _target(Mutable(asset)) {}  // NOLINT: either kind converts
    TemplateRef(const Node* node) : _target(Mutable(node)) {}             // NOLINT: either kind converts
    // A node or a template; anything else names nothing.
    static TemplateRef FromObject(Object* object);

    // The template asset, or null when a node (or nothing) is named.
    SceneTemplate* Template() const { return Cast<SceneTemplate>(_target.Get()); }
    // The node of the tree, or null when a template (or nothing) is named.
    Node* GetNode() const { return Cast<Node>(_target.Get()); }
    // What is named, null once it is destroyed.
    Object* Get() const { return _target.Get(); }
    // The tree that is copied: the template's prototype or the node itself.
    const Node* Original() const;

    explicit operator bool() const { return _target.Get() != nullptr; }
    bool operator==(const TemplateRef& other) const { return _target.Get() == other._target.Get(); }

private:
    static Object* Mutable(const Object* object) { return const_cast<Object*>(object); }
    Ref<Object> _target;
};

// Copies the named tree under `parent` as the other Instantiate forms do;
// null when the ref names nothing.
Node* Instantiate(const TemplateRef& original, Node* parent, Scene* scene = nullptr);

template <>
struct ValueOps<TemplateRef> {
    static const ValueOpsBase& Get();
};

}  // namespace Engine

/*
 * Lets one field name either a scene template or a node of the same tree, and turns both into a
 * node tree that can be copied. The two kinds share a single object pointer and are told apart by
 * a cast at each use. The table at the end reads, writes and copies such fields through the shared
 * reference helpers.
 */
#include "engine/serialize/TemplateRef.h"

#include <nlohmann/json.hpp>

namespace Engine {

TemplateRef TemplateRef::FromObject(Object* object) {
    if (auto* node = Cast<Node>(object)) return TemplateRef(node);
    if (auto* asset = Cast<SceneTemplate>(object)) return TemplateRef(asset);
    return {};
}

const Node* TemplateRef::Original() const {
    if (SceneTemplate* asset = Template()) return &asset->Prototype();
    return GetNode();
}

Node* Instantiate(const TemplateRef& original, Node* parent, Scene* scene) {
    const Node* tree = original.Original();
    return tree ? Instantiate(*tree, parent, scene) : nullptr;
}

const ValueOpsBase& ValueOps<TemplateRef>::Get() {
    static const ValueOpsBase ops = [] {
        ValueOpsBase o;
        o.kind = "template (asset or node reference)";
        o.read = [](void* v, const Json& j, ReadContext& c) {
            auto* ref = static_cast<TemplateRef*>(v);
            *ref = nullptr;
            // An asset is asked for as a template; a path names a node.
            bool asset = j.is_object() && j.contains("asset");
            const TypeInfo& wanted = asset ? SceneTemplate::StaticType() : Node::StaticType();
            // The callback keeps the field's address and, for a node path, runs only once the tree
            // is complete, so the field must not move before then. Null is accepted as an empty
            // reference, while an object of another type yields false.
            detail::ReadRef(j, c, wanted, [ref](Object* object) {
                *ref = TemplateRef::FromObject(object);
                return object == nullptr || static_cast<bool>(*ref);
            });
        };
        o.write = [](const void* v, Json& j, const WriteContext& c) {
            detail::WriteRef(static_cast<const TemplateRef*>(v)->Get(), j, c);
        };
        // A node inside the copied tree is swapped for its copy; anything outside it, such as a
        // template asset, is kept.
        o.copy = [](void* t, const void* s, const CopyContext& c) {
            Object* object = static_cast<const TemplateRef*>(s)->Get();
            *static_cast<TemplateRef*>(t) = TemplateRef::FromObject(object ? c.Remap(object) : nullptr);
        };
        return o;
    }();
    return ops;
}

}  // namespace Engine

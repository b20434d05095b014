#pragma once
// Scene templates: a node tree described in JSON (see content/FORMAT.md), loaded
// once into a detached prototype and instantiated by copying it. Instantiating
// under an active parent wakes and enables the copy at once; references inside
// the copied tree point into the copy, references outside it are kept.
//   auto scene = SceneTemplate::Parse(text, "level.json");
//   Node* level = Instantiate(*scene, parentNode);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Scene;

class SceneTemplate : public Object {
    ENGINE_TYPE(SceneTemplate, Object)

public:
    SceneTemplate() = default;
    explicit SceneTemplate(std::unique_ptr<Node> prototype);

    // A template file above this is refused unread (FileSystem::ReadRegularText).
    static constexpr uintmax_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // Reads a template document. Any fault (malformed JSON, an unknown
    // component type or field, a value of the wrong kind, a reference that does
    // not resolve) throws ContentError naming the source, node path and field;
    // nothing is left half-built.
    static std::unique_ptr<SceneTemplate> Parse(std::string_view text, std::string_view source,
                                                AssetResolver* assets = nullptr);
    static std::unique_ptr<SceneTemplate> FromJson(const Json& document, std::string_view source,
                                                   AssetResolver* assets = nullptr);

    const Node& Prototype() const { return *_prototype; }
    Node& Prototype() { return *_prototype; }
    // Data assets defined inside the template ("assets"), by name.
    const std::vector<std::unique_ptr<Object>>& LocalAssets() const { return _localAssets; }

private:
    std::unique_ptr<Node> _prototype;
    std::vector<std::unique_ptr<Object>> _localAssets;
};

// Builds a detached node tree from the "root" object of a template document.
std::unique_ptr<Node> ReadNodeTree(const Json& root, ReadContext& context);

// A detached copy of a node tree: the same names, active states, placement,
// components and field values, with internal references remapped to the copy.
std::unique_ptr<Node> CloneTree(const Node& original);

// Copies `original` (a template's prototype or a live node) under `parent`
// (null: the scene's top level) keeping its local placement, and returns the
// copy's root. The copy is awake and enabled when it lands in an active place.
Node* Instantiate(const Node& original, Node* parent, Scene* scene = nullptr);
Node* Instantiate(const SceneTemplate& sceneTemplate, Node* parent, Scene* scene = nullptr);

// The same, returning the copy's root component of type T (null when it has none).
template <class T>
T* InstantiateAs(const SceneTemplate& sceneTemplate, Node* parent, Scene* scene = nullptr) {
    Node* node = Instantiate(sceneTemplate, parent, scene);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace Engine

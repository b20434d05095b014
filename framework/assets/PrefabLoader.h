#pragma once
// Instantiates a scene template under its node when it starts: a template
// asset or a node of the scene (TemplateRef). With `_deleteChildren` the
// node's children go first; a ColorMultiplier on the node tints the new child.
//   {"type": "PrefabLoader", "fields": {"_prefab": {"asset": "Badge.prefab"}, "_deleteChildren": true}}
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"

namespace Framework::Assets {

class PrefabLoader : public Engine::Component {
    ENGINE_TYPE(PrefabLoader, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<PrefabLoader>& fields) {
        fields.Add<&PrefabLoader::_prefab>("_prefab").Add<&PrefabLoader::_deleteChildren>("_deleteChildren");
    }

    // Nothing without a template; else makes one instance (see the overview).
    virtual void Init();

    // Sets the node's ColorMultiplier colour again, so that a new child takes the tint.
    static void ReapplyColorMultiplier(Engine::Node& node);

    Engine::Node* LoadedPrefab() const { return _loadedPrefab.Get(); }

    Engine::TemplateRef _prefab;
    bool _deleteChildren = false;

protected:
    void Start() override { Init(); }

    Engine::Ref<Engine::Node> _loadedPrefab;
};

}  // namespace Framework::Assets

/*
 * Walks a template's prototype tree from its root and collects a line for each binder whose kind
 * and fields disagree. CheckNode tries the three binder kinds on a component, CheckBinder reads
 * that binder's fields into flags, and Problem turns the flags into a phrase. The phrase gains its
 * context on the way back: the kind in CheckBinder, then the source, node path and type name in
 * CheckNode. A parent's problems come before its children's.
 */
#include "framework/assets/AssetSourceBinderCheck.h"

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/assets/ImageAssetSourceBinder.h"
#include "framework/assets/PrefabAssetSourceBinder.h"
#include "framework/assets/RawImageAssetSourceBinder.h"

namespace Framework::Assets {

namespace {

using AssetTypes = AssetSourceBinderEnums::AssetTypes;

// What a binder sets, and the problem with it for its kind (empty: none).
std::string Problem(AssetTypes type, bool fixedSource, bool partialSource, bool sourceObserver,
                    bool ownObserver, bool hasOwnObserver) {
    // The first disagreement found is returned, so a binder with two shows the second only once
    // the first is mended. A value outside the three kinds falls through to the last line.
    switch (type) {
        case AssetTypes::Source:
            if (!fixedSource) return partialSource ? "_assetSource lacks a name" : "_assetSource is not set";
            if (sourceObserver) return "_assetSourceObserver is set as well";
            return {};
        case AssetTypes::SourceObserver:
            if (!sourceObserver) return "_assetSourceObserver is not set";
            if (fixedSource || partialSource) return "_assetSource is set as well";
            return {};
        case AssetTypes::Extended:
            // A binder that is neither the image nor the raw-image one ends here, whatever else it
            // sets.
            if (!hasOwnObserver) return "it has no observer of its own";
            if (!ownObserver) return "its own observer is not set";
            if (fixedSource || partialSource || sourceObserver) return "a source is set as well";
            return {};
    }
    return "an unknown _assetType";
}

// The result says whether the component is a binder of T, not whether it is in order; `problem` is
// written only on a disagreement.
template <class T>
bool CheckBinder(const Engine::Component& component, std::string& problem) {
    const auto* binder = Engine::Cast<AssetSourceBinder<T>>(&component);
    if (!binder) return false;
    const AssetSource& source = binder->_assetSource;
    bool fixed = !source.AssetName().empty() && !source.AssetBundleName().empty();
    // An asset name with an empty bundle name gives fixed false and partial true; two empty names
    // give false for both.
    bool partial = !fixed && (!source.AssetName().empty() || !source.AssetBundleName().empty());
    bool observer = binder->_assetSourceObserver.HasComponent();
    bool own = false;
    bool hasOwn = false;
    // The own observers are fields of the derived binders, so a second cast is needed to reach
    // them.
    if (const auto* image = Engine::Cast<ImageAssetSourceBinder>(&component)) {
        hasOwn = true;
        own = image->_sprite.HasComponent();
    } else if (const auto* raw = Engine::Cast<RawImageAssetSourceBinder>(&component)) {
        hasOwn = true;
        own = raw->_texture.HasComponent();
    }
    std::string found = Problem(binder->_assetType, fixed, partial, observer, own, hasOwn);
    if (!found.empty()) {
        problem = fmt::format("_assetType {} but {}", Engine::EnumName(binder->_assetType), found);
    }
    return true;
}

void CheckNode(const Engine::Node& node, const std::string& path, std::string_view source,
               std::vector<std::string>& problems) {
    for (const auto& component : node.Components()) {
        std::string problem;
        // The || stops at the first kind that matches, so one component yields at most one
        // problem.
        bool known = CheckBinder<Engine::Node>(*component, problem) ||
                     CheckBinder<Engine::Sprite>(*component, problem) ||
                     CheckBinder<Engine::Texture>(*component, problem);
        if (known && !problem.empty()) {
            problems.push_back(fmt::format("{}: node \"{}\": {}: {}", source, Engine::Text::Excerpt(path),
                                           component->GetType().Name(), problem));
        }
    }
    // A child "B" of root "A" gets the path "A/B"; siblings with the same name share a path.
    for (const auto& child : node.Children()) CheckNode(*child, path + "/" + child->Name(), source, problems);
}

}  // namespace

std::vector<std::string> CheckAssetSourceBinders(const Engine::SceneTemplate& loaded,
                                                 std::string_view source) {
    std::vector<std::string> problems;
    const Engine::Node& root = loaded.Prototype();
    CheckNode(root, root.Name(), source, problems);
    return problems;
}

}  // namespace Framework::Assets

#pragma once
// Finds the asset-source binders of a loaded template whose `_assetType`
// disagrees with the fields they set: Source needs both names of
// `_assetSource` and no source observer, SourceObserver a source observer and
// no fixed source, Extended neither of them and the binder's own observer
// (the image binder's `_sprite`, the raw-image binder's `_texture`).
// One line a problem: "source: node \"A/B\": ImageAssetSourceBinder: ...".
//   for (std::string& line : CheckAssetSourceBinders(*loaded, "scenes/start.json")) ...
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneTemplate;
}

namespace Framework::Assets {

std::vector<std::string> CheckAssetSourceBinders(const Engine::SceneTemplate& loaded,
                                                 std::string_view source);

}  // namespace Framework::Assets

#pragma once
// Where an asset-source binder takes its source from: a fixed AssetSource of
// the content, an observed AssetSource, or an observer of the binder's own
// kind (the observed sprite of an image binder, say).
#include "engine/core/TypeInfo.h"

namespace Framework::Assets {

struct AssetSourceBinderEnums {
    enum class AssetTypes { Source = 0, SourceObserver = 1, Extended = 2 };
};

}  // namespace Framework::Assets

ENGINE_ENUM(Framework::Assets::AssetSourceBinderEnums::AssetTypes, Source, SourceObserver, Extended)

#include "framework/assets/AssetTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/assets/AssetServiceVM.h"
#include "framework/assets/AssetSource.h"

namespace Framework::Assets {

void RegisterAssetTypes() {
    Engine::RegisterSerializable<AssetSource>();
    Engine::RegisterComponent<AssetServiceVM>();
}

}  // namespace Framework::Assets

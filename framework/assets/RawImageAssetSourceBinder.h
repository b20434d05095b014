#pragma once
// Shows a texture in the raw image of its node: one loaded from a bundle, or
// each one `_texture` delivers (none included, which clears it). A texture
// enables the raw image. Textures belong to their bundle and stay.
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/AssetSourceBinder.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class RawImageAssetSourceBinder : public AssetSourceBinder<Engine::Texture> {
    ENGINE_TYPE(RawImageAssetSourceBinder, AssetSourceBinder<Engine::Texture>)
public:
    static void DescribeFields(Engine::Fields<RawImageAssetSourceBinder>& fields) {
        fields.Add<&RawImageAssetSourceBinder::_texture>("_texture");
    }

    Mvvm::Observer _texture;
    Engine::Ref<Engine::RawImage> _rawImage;

protected:
    void Start() override;
    void OnLoaded(Engine::Texture* texture) override;
    void OnDestroy() override;

private:
    void OnTexture(const Engine::Ref<Engine::Texture>& texture) { OnLoaded(texture.Get()); }
};

}  // namespace Framework::Assets

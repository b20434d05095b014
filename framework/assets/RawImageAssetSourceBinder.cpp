/*
 * Both origins of a texture, the base binder's load and the observer, end in OnLoaded, which puts
 * it in the raw image.
 */
#include "framework/assets/RawImageAssetSourceBinder.h"

namespace Framework::Assets {

void RawImageAssetSourceBinder::Start() {
    // Found before the observer is connected, because OnLoaded does not touch the image while this
    // reference is null.
    _rawImage = GetComponent<Engine::RawImage>();
    if (_texture.IsSet()) {
        Connections() += _texture.Connect<Engine::Ref<Engine::Texture>>(
            Engine::Delegate<void(
                const Engine::Ref<Engine::Texture>&)>::Bind<&RawImageAssetSourceBinder::OnTexture>(this));
    }
    AssetSourceBinder::Start();
}

void RawImageAssetSourceBinder::OnDestroy() {
    AssetSourceBinder::OnDestroy();
    _texture.Dispose();
}

void RawImageAssetSourceBinder::OnLoaded(Engine::Texture* texture) {
    AssetSourceBinder::OnLoaded(texture);
    Engine::RawImage* rawImage = _rawImage.Get();
    if (!rawImage) return;
    rawImage->SetTexture(texture);
    if (texture && !rawImage->Enabled()) rawImage->SetEnabled(true);
}

}  // namespace Framework::Assets

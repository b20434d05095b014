/*
 * Puts sprites on the node's image, whether loaded or delivered by `_sprite`; both ways end in
 * OnLoaded. Start looks up the image before it connects, as a sprite arriving earlier would not be
 * shown.
 */
#include "framework/assets/ImageAssetSourceBinder.h"

#include "engine/ui/RectTransform.h"

namespace Framework::Assets {

Engine::Vector2 ImageAssetSourceBinder::SpritePivot(Engine::Vector2 spritePivotPixels,
                                                    Engine::Vector2 rectSize, float pixelsPerUnit,
                                                    Engine::Vector2 current) {
    // A pivot at 32 pixels in a rectangle 64 wide at 1 pixel per unit gives 0.5. A width of 0
    // keeps the current x instead of dividing by zero.
    Engine::Vector2 divisor = rectSize * pixelsPerUnit;
    Engine::Vector2 pivot = current;
    if (divisor.x > 0) pivot.x = spritePivotPixels.x / divisor.x;
    if (divisor.y > 0) pivot.y = spritePivotPixels.y / divisor.y;
    return pivot;
}

void ImageAssetSourceBinder::Start() {
    _image = GetComponent<Engine::Image>();
    if (_sprite.IsSet()) {
        Connections() += _sprite.Connect<Engine::Ref<Engine::Sprite>>(
            Engine::Delegate<void(
                const Engine::Ref<Engine::Sprite>&)>::Bind<&ImageAssetSourceBinder::OnSprite>(this));
    }
    AssetSourceBinder::Start();
}

void ImageAssetSourceBinder::OnDestroy() {
    AssetSourceBinder::OnDestroy();
    _sprite.Dispose();
}

void ImageAssetSourceBinder::OnLoaded(Engine::Sprite* sprite) {
    AssetSourceBinder::OnLoaded(sprite);
    Engine::Image* image = _image.Get();
    if (!image) return;
    image->SetSprite(sprite);
    // Without a sprite the image is cleared but keeps its enabled state, size and pivot.
    if (!sprite) return;
    if (!image->Enabled()) image->SetEnabled(true);
    // Sizing comes before the pivot, which is divided by the rectangle's size.
    if (_setNativeSize) image->SetNativeSize();
    if (_useSpritePivot) {
        if (Engine::RectTransform* rect = image->GetRectTransform()) {
            rect->SetPivot(
                SpritePivot(sprite->Pivot(), rect->GetRect().Size(), image->PixelsPerUnit(), rect->Pivot()));
        }
    }
}

}  // namespace Framework::Assets

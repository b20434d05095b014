#pragma once
// Shows a sprite in the image of its node: one loaded from a bundle, or each
// one `_sprite` delivers (none included, which clears the image). A sprite
// enables the image; `_setNativeSize` sizes the rectangle to the sprite and
// `_useSpritePivot` moves the rectangle's pivot onto the sprite's. Sprites
// belong to their bundle and are never destroyed here.
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetSourceBinder.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class ImageAssetSourceBinder : public AssetSourceBinder<Engine::Sprite> {
    ENGINE_TYPE(ImageAssetSourceBinder, AssetSourceBinder<Engine::Sprite>)
public:
    static void DescribeFields(Engine::Fields<ImageAssetSourceBinder>& fields) {
        fields.Add<&ImageAssetSourceBinder::_sprite>("_sprite")
            .Add<&ImageAssetSourceBinder::_setNativeSize>("_setNativeSize")
            .Add<&ImageAssetSourceBinder::_useSpritePivot>("_useSpritePivot");
    }

    // The sprite's pivot in pixels over the rectangle's size in sprite pixels
    // (size × pixels per unit), per axis; an axis whose divisor is not
    // positive keeps `current`.
    static Engine::Vector2 SpritePivot(Engine::Vector2 spritePivotPixels, Engine::Vector2 rectSize,
                                       float pixelsPerUnit, Engine::Vector2 current);

    Mvvm::Observer _sprite;
    bool _setNativeSize = false;
    bool _useSpritePivot = false;
    Engine::Ref<Engine::Image> _image;

protected:
    void Start() override;
    void OnLoaded(Engine::Sprite* sprite) override;
    void OnDestroy() override;

private:
    void OnSprite(const Engine::Ref<Engine::Sprite>& sprite) { OnLoaded(sprite.Get()); }
};

}  // namespace Framework::Assets

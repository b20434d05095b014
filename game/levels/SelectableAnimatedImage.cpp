#include "game/levels/SelectableAnimatedImage.h"

#include "engine/scene/Node.h"

namespace Game::Levels {

namespace {
// The picture at its native size, turning about the picture's own pivot; the
// size it ends up with, in the image's canvas units.
Engine::Vector2 ShowPicture(Engine::Image& image, Engine::Sprite* sprite) {
    image.SetSprite(sprite);
    image.SetNativeSize();
    auto* rect = image.GetComponent<Engine::RectTransform>();
    if (!rect) return {};
    rect->SetPivot(sprite->NormalizedPivot());
    return rect->Size();
}
}  // namespace

void SelectableAnimatedImage::SetSprite(Engine::RectTransform* rt, Engine::Sprite* sprite) {
    if (!sprite) return;
    if (Engine::Image* image = _image.Get()) {
        const Engine::Vector2 size = ShowPicture(*image, sprite);
        // The picture's bounds in the canvas the item is drawn in (its native size there).
        if (rt) rt->SetSizeDelta(size);
    }
    if (Engine::Image* shadow = _shadow.Get()) ShowPicture(*shadow, sprite);
}

}  // namespace Game::Levels

#pragma once
// An item look made of a picture and an optional shadow under it. The item's
// binder hands it the item's picture: SetSprite sizes both images to the
// picture and the item's own rectangle to match, so touches and drops follow
// the picture's shape.
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/ItemVM.h"

namespace Game::Levels {

class SelectableAnimatedImage : public ItemVM {
    ENGINE_TYPE(SelectableAnimatedImage, ItemVM)

public:
    static void DescribeFields(Engine::Fields<SelectableAnimatedImage>& fields) {
        fields.Add<&SelectableAnimatedImage::_image>("_image").Add<&SelectableAnimatedImage::_shadow>(
            "_shadow");
    }

    // A null picture or rectangle leaves that part as it is.
    void SetSprite(Engine::RectTransform* rt, Engine::Sprite* sprite);

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Image> _shadow;
};

}  // namespace Game::Levels

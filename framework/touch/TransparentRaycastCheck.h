#pragma once
// Lets touches through the transparent parts of an interface image: the
// interface raycaster asks it, as the image's hit filter, whether a screen point
// hits, and it answers from the alpha of the picture under the point (above 0.3
// hits). A picture it cannot read makes it step aside: the component removes
// itself and every point hits.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Framework::Touch {

class TransparentRaycastCheck : public Engine::Component, public Engine::IHitFilter {
    ENGINE_TYPE(TransparentRaycastCheck, Engine::Component, Engine::IHitFilter)

public:
    static constexpr float ALPHA_THRESHOLD = 0.3f;

    static void DescribeFields(Engine::Fields<TransparentRaycastCheck>& fields);

    bool IsHit(Engine::Vector2 screenPoint, const Engine::Camera* camera) override;

protected:
    void Start() override;

private:
    Engine::Image* FindImage();
    void StepAside();

    Engine::Ref<Engine::Image> _image;
    bool _looked = false;
};

}  // namespace Framework::Touch

#pragma once
// Sizes a root interface rectangle to the safe area (centred on it) or, with
// `_ignoreSafeArea`, to the whole visible area; either axis can be left alone.
// Follows every screen resize while it exists. Scene units are divided by the
// parent's world scale, so the rectangle covers the same screen area under a
// scaled canvas.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {
class RectTransform;
}

namespace Framework::Display {

class RectTransformScreenResize : public Engine::Component {
    ENGINE_TYPE(RectTransformScreenResize, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<RectTransformScreenResize>& fields);

    void Apply();

    bool _ignoreSafeArea = false;
    bool _ignoreWidth = false;
    bool _ignoreHeight = false;

private:
    Engine::Vector2 _appliedScale{1, 1};

protected:
    void Awake() override;
    // Applies again once the parent's scale has moved (a canvas catches up
    // with a widened camera a frame after the resize).
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Framework::Display

#pragma once
// Sizes a root interface rectangle to the safe area (centred on it) or, with
// `_ignoreSafeArea`, to the whole visible area; either axis can be left alone.
// Follows every screen resize while it exists. Scene units are divided by the
// parent's world scale, so the rectangle covers the same screen area under a
// scaled canvas.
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

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Framework::Display

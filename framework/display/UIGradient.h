#pragma once
// A four-corner colour gradient over the vertices of the graphic on its node,
// blended with their colours: None replaces the colour (alpha multiplied),
// Multiply multiplies every channel, Additive adds the colour (alpha
// multiplied). The corners are those of the mesh's bounding box.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace Framework::Display {

class UIGradient : public Engine::Component, public Engine::IMeshModifier {
    ENGINE_TYPE(UIGradient, Engine::Component, Engine::IMeshModifier)
public:
    enum class BlendMode : int32_t { None = 0, Multiply = 1, Additive = 2 };
    static constexpr float divisor = 1.0f / 255;

    static void DescribeFields(Engine::Fields<UIGradient>& fields);

    void ModifyMesh(Engine::UiMesh& mesh) override;
    // The gradient colour at (tx, ty) of the box, 0..1 from the bottom-left corner.
    Engine::Color32 ColorAt(float tx, float ty) const;
    static Engine::Color32 Blend(BlendMode mode, Engine::Color32 vertex, Engine::Color32 gradient);

    Engine::Color32 _topLeftColor{255, 255, 255, 255};
    Engine::Color32 _topRightColor{255, 255, 255, 255};
    Engine::Color32 _bottomLeftColor{255, 255, 255, 255};
    Engine::Color32 _bottomRightColor{255, 255, 255, 255};
    BlendMode _blendMode = BlendMode::None;
};

}  // namespace Framework::Display

ENGINE_ENUM(Framework::Display::UIGradient::BlendMode, None, Multiply, Additive)

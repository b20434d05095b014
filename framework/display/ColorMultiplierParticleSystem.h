#pragma once
// A ColorMultiplier whose visual is the node's particle system: the tint
// multiplies the system's start colour.
#include "engine/serialize/FieldTable.h"
#include "framework/display/ColorMultiplier.h"

namespace Framework::Display {

class ColorMultiplierParticleSystem : public ColorMultiplier {
    ENGINE_TYPE(ColorMultiplierParticleSystem, ColorMultiplier)
public:
    using ColorMultiplier::SetColor;

    void DefineVisualComponent() override;
    void SetColor() override;
};

}  // namespace Framework::Display

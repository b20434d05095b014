#pragma once
// Sets the node's tint when its state applies: "Color" as authored, or
// "RandomColor", a gradient sampled at a random point (a cosmetic choice, so
// it draws from the platform's random source, not the game's replayable one).
#include "engine/anim/CurveValues.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/binders/StatesBinder.h"
#include "framework/display/ColorMultiplier.h"

namespace Framework::Display {

struct ColorMultiplierStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(ColorMultiplierStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<ColorMultiplierStatesBinderProperties>& fields) {
        fields.Add<&ColorMultiplierStatesBinderProperties::Color>("Color");
        fields.Add<&ColorMultiplierStatesBinderProperties::RandomColor>("RandomColor");
    }

    Engine::Color Color = Engine::Color::White();
    Engine::Gradient RandomColor;
};

class ColorMultiplierStatesBinder : public Binders::StatesBinder<ColorMultiplierStatesBinderProperties> {
    ENGINE_TYPE(ColorMultiplierStatesBinder, Binders::StatesBinder<ColorMultiplierStatesBinderProperties>)
public:
    using Properties = ColorMultiplierStatesBinderProperties;

    // A binder newly added in the authoring tool exposes the colour.
    ColorMultiplierStatesBinder() { ExposedProperties = {"Color"}; }

    // A point in 0..1 from the platform's random source.
    static float RandomPoint();

protected:
    void OnProperties(Properties& properties) override;

    // The node's multiplier, found on first use.
    Engine::Ref<ColorMultiplier> _cm;
};

}  // namespace Framework::Display

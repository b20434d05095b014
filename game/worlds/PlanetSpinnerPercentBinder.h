#pragma once
// Spins a lobby planet about the screen axis while its page scrolls: every
// frame the node turns by `_rotationSpeed` (degrees a second) × the smoothed
// frame time × `_curve` at the observed percentage, so the content decides how
// fast the planet turns at each point of the page.
#include "engine/anim/CurveValues.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Game::Worlds {

class PlanetSpinnerPercentBinder : public Engine::Component {
    ENGINE_TYPE(PlanetSpinnerPercentBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<PlanetSpinnerPercentBinder>& fields) {
        fields.Add<&PlanetSpinnerPercentBinder::_curvePercent>("_curvePercent")
            .Add<&PlanetSpinnerPercentBinder::_curve>("_curve")
            .Add<&PlanetSpinnerPercentBinder::_rotationSpeed>("_rotationSpeed");
    }

    static constexpr float DEFAULT_ROTATION_SPEED = -8;

    Framework::Mvvm::Observer _curvePercent;
    Engine::AnimationCurve _curve;
    float _rotationSpeed = DEFAULT_ROTATION_SPEED;

protected:
    void Update() override;
};

}  // namespace Game::Worlds

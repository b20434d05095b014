/*
 * Adds a step to the node's local z angle each frame.
 */
#include "game/worlds/PlanetSpinnerPercentBinder.h"

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace Game::Worlds {

void PlanetSpinnerPercentBinder::Update() {
    if (!_curvePercent.IsSet()) return;
    float percent = _curvePercent.GetValue<float>();
    // At speed -8, a 0.02 s frame and a curve value of 0.5, this is -0.08 degrees.
    float degrees = _rotationSpeed * Engine::Time::SmoothDeltaTime() * _curve.Evaluate(percent);
    Engine::Node* node = GetNode();
    Engine::Vector3 angles = node->LocalEulerAngles();
    angles.z += degrees;
    node->SetLocalEulerAngles(angles);
}

}  // namespace Game::Worlds

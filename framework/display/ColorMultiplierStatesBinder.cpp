/*
 * Applies the exposed colour properties of a state through the node's ColorMultiplier, which then
 * tints the subtree; without a multiplier, nothing happens.
 */
#include "framework/display/ColorMultiplierStatesBinder.h"

#include <random>

#include "engine/scene/Node.h"

namespace Framework::Display {

float ColorMultiplierStatesBinder::RandomPoint() {
    static std::minstd_rand generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0, 1)(generator);
}

void ColorMultiplierStatesBinder::OnProperties(Properties& properties) {
    if (!_cm) _cm = GetNode()->GetComponent<ColorMultiplier>();
    ColorMultiplier* multiplier = _cm.Get();
    if (!multiplier) return;
    if (IsExposed("Color")) multiplier->SetColor(properties.Color);
    // Applied second, so the random colour wins when both properties are exposed.
    if (IsExposed("RandomColor")) multiplier->SetColor(properties.RandomColor.Evaluate(RandomPoint()));
}

}  // namespace Framework::Display

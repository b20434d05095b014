/*
 * Replaces the base class's lookup and write steps with ones for a particle system; the ancestor
 * product and the push to children stay in the base.
 */
#include "framework/display/ColorMultiplierParticleSystem.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace Framework::Display {

void ColorMultiplierParticleSystem::DefineVisualComponent() {
    _visualComponent = GetNode()->GetComponent<Engine::ParticleSystem>();
    _hasVisualComponent = _visualComponent.Get() != nullptr;
}

void ColorMultiplierParticleSystem::SetColor() {
    auto* particles = dynamic_cast<Engine::ParticleSystem*>(_visualComponent.Get());
    if (!particles) return;
    // The base sets this flag after the call, so only the first write captures.
    if (!_localColorDidSet) _localComponentColor = particles->StartColor();
    particles->SetStartColor(MultiplyColor());
}

}  // namespace Framework::Display

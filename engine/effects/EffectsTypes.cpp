/*
 * Registers ParticleSystem and SpriteRenderer as components, while ParticleSystem's base class and
 * the burst and shape records it holds go in as plain serializable types.
 */
#include "engine/effects/EffectsTypes.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/serialize/MethodTable.h"

namespace Engine {

void RegisterEffectsTypes() {
    RegisterSerializable<WorldRenderer>();
    RegisterComponent<SpriteRenderer>();
    RegisterComponent<ParticleSystem>();
    RegisterSerializable<ParticleBurst>();
    RegisterSerializable<ParticleShape>();
}

}  // namespace Engine

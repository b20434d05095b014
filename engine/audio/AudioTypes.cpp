/*
 * Registers the clip as a plain type and the source component as a serializable one.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioClip>();
    RegisterSerializable<AudioSource>();
}

}  // namespace Engine

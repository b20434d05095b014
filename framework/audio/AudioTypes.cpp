/*
 * Enters the audio module's two serializable records and four components in the engine's type
 * registration.
 */
#include "framework/audio/AudioTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/audio/AudioClipStatesBinder.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/audio/AudioSourceDirectController.h"
#include "framework/audio/AudioVM.h"
#include "framework/audio/MultiTargetAudioClip.h"

namespace Framework::Audio {

void RegisterAudioTypes() {
    // A further audio type that content names needs its own line here: RegisterSerializable for a
    // record, RegisterComponent for a component.
    Engine::RegisterSerializable<MultiTargetAudioClip>();
    Engine::RegisterSerializable<AudioClipStatesBinderProperties>();
    Engine::RegisterComponent<AudioClipStatesBinder>();
    Engine::RegisterComponent<AudioVM>();
    Engine::RegisterComponent<AudioSourceDirectController>();
    Engine::RegisterComponent<AudioPlayer>();
}

}  // namespace Framework::Audio

#pragma once
// Plays a clip when its state applies: as a sound, or as music when "IsMusic"
// is exposed and set, optionally picked at random from "RandomAudioClip".
// Only exposed properties are used; the others read as none, 0 and false.
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/audio/MultiTargetAudioClip.h"
#include "framework/binders/StatesBinder.h"

namespace Framework::Audio {

struct AudioClipStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(AudioClipStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<AudioClipStatesBinderProperties>& fields) {
        fields.Add<&AudioClipStatesBinderProperties::AudioClip>("AudioClip");
        fields.Add<&AudioClipStatesBinderProperties::RandomAudioClip>("RandomAudioClip");
        fields.Add<&AudioClipStatesBinderProperties::Delay>("Delay");
        fields.Add<&AudioClipStatesBinderProperties::IsMusic>("IsMusic");
        fields.Add<&AudioClipStatesBinderProperties::Loop>("Loop");
        fields.Add<&AudioClipStatesBinderProperties::FadeTime>("FadeTime");
    }

    Engine::Ref<Engine::AudioClip> AudioClip;
    MultiTargetAudioClip RandomAudioClip;
    float Delay = 0;
    bool IsMusic = false;
    bool Loop = false;
    float FadeTime = 0;
};

class AudioClipStatesBinder : public Binders::StatesBinder<AudioClipStatesBinderProperties> {
    ENGINE_TYPE(AudioClipStatesBinder, Binders::StatesBinder<AudioClipStatesBinderProperties>)

public:
    using Properties = AudioClipStatesBinderProperties;

    // A binder newly added in the authoring tool exposes the clip.
    AudioClipStatesBinder() { ExposedProperties = {"AudioClip"}; }

protected:
    void OnProperties(Properties& properties) override;
};

}  // namespace Framework::Audio

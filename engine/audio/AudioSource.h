#pragma once
// The audio channel as a component on a node, with its authored fields (`_clip`,
// `_volume`, `_loop`, `_playOnAwake`). It sounds only while active and enabled:
// disabling the component or its node stops it, and plays asked for meanwhile
// do nothing. Content, copies and animations write the fields through the
// setters, so every change reaches the sound at once.
#include "engine/audio/AudioChannel.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class C>
class Fields;

class AudioSource : public Component {
    ENGINE_TYPE(AudioSource, Component)

public:
    AudioSource();
    static void DescribeFields(Fields<AudioSource>& fields);

    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(Ref<AudioClip> clip);
    float Volume() const { return _channel.Volume(); }
    void SetVolume(float volume);
    bool Loop() const { return _channel.Loop(); }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const { return _channel.IsPlaying(); }
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    const AudioChannel& Channel() const { return _channel; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The volume and the loop live in the channel.
    Ref<AudioClip> _clip;
    bool _playOnAwake = false;
    AudioChannel _channel;
};

}  // namespace Engine

/*
 * Forwards a scene component's audio calls to the AudioChannel it owns, and ties that channel to
 * the component's enabled state. Volume and loop are stored only in the channel, so their fields
 * are read and written through the accessors.
 */
#include "engine/audio/AudioSource.h"

#include "engine/serialize/FieldTable.h"

namespace Engine {

AudioSource::AudioSource() {
    // Silent until the scene enables it.
    _channel.SetEnabled(false);
}

void AudioSource::DescribeFields(Fields<AudioSource>& fields) {
    fields.Add<&AudioSource::_clip, &AudioSource::SetClip>("_clip")
        .Add<&AudioSource::Volume, &AudioSource::SetVolume>("_volume")
        .Add<&AudioSource::Loop, &AudioSource::SetLoop>("_loop")
        .Add<&AudioSource::_playOnAwake>("_playOnAwake");
}

// The reference is kept here for reading back and serializing; the channel gets the bare pointer.
void AudioSource::SetClip(Ref<AudioClip> clip) {
    _clip = clip;
    _channel.SetClip(clip.Get());
}

void AudioSource::SetVolume(float volume) {
    _channel.SetVolume(volume);
}

void AudioSource::SetLoop(bool loop) {
    _channel.SetLoop(loop);
}

void AudioSource::Play() {
    _channel.Play();
}

void AudioSource::PlayDelayed(float seconds) {
    _channel.PlayDelayed(seconds);
}

void AudioSource::Stop() {
    _channel.Stop();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    _channel.PlayOneShot(clip, volumeScale);
}

// The channel is enabled first, because a play on a disabled channel does nothing.
void AudioSource::OnEnable() {
    _channel.SetEnabled(true);
    if (_playOnAwake) _channel.Play();
}

void AudioSource::OnDisable() {
    _channel.SetEnabled(false);
}

}  // namespace Engine

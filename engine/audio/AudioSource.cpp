#include "engine/audio/AudioSource.h"

#include "engine/serialize/FieldTable.h"

namespace Engine {

AudioSource::AudioSource() {
    // Silent until the scene enables it.
    _channel.SetEnabled(false);
}

void AudioSource::DescribeFields(Fields<AudioSource>& fields) {
    fields.Add<&AudioSource::_clip>("_clip");
    fields.Add<&AudioSource::_volume>("_volume");
    fields.Add<&AudioSource::_loop>("_loop");
    fields.Add<&AudioSource::_playOnAwake>("_playOnAwake");
}

void AudioSource::ApplyFields() {
    _channel.SetClip(_clip.Get());
    _channel.SetVolume(_volume);
    _volume = _channel.Volume();
    _channel.SetLoop(_loop);
}

void AudioSource::SetClip(AudioClip* clip) {
    _clip = clip;
    _channel.SetClip(clip);
}

void AudioSource::SetVolume(float volume) {
    _channel.SetVolume(volume);
    _volume = _channel.Volume();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    _channel.SetLoop(loop);
}

void AudioSource::Play() {
    ApplyFields();
    _channel.Play();
}

void AudioSource::PlayDelayed(float seconds) {
    ApplyFields();
    _channel.PlayDelayed(seconds);
}

void AudioSource::Stop() {
    _channel.Stop();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    ApplyFields();
    _channel.PlayOneShot(clip, volumeScale);
}

void AudioSource::OnEnable() {
    ApplyFields();
    _channel.SetEnabled(true);
    if (_playOnAwake) _channel.Play();
}

void AudioSource::OnDisable() {
    _channel.SetEnabled(false);
}

void AudioSource::Update() {
    ApplyFields();
}

}  // namespace Engine

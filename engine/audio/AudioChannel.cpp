/*
 * Plays sound through voices borrowed from the current device: one held voice for the channel's
 * own clip and a separate voice for each one-shot. Settings are stored in the channel first and
 * then passed to live voices, so they survive without a device and apply to the next play. The
 * voices are looked up afresh in every call, because the device can close between calls.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

MixerVoices* OpenVoices() {
    AudioDevice* device = AudioDevice::Current();
    return device ? device->Voices() : nullptr;
}

// NaN fails "> 0", so the negated test turns it into 0; std::min would have passed it on.
float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    return std::min(volume, 1.0f);
}

}  // namespace

AudioChannel::~AudioChannel() {
    // One-shots are halted as well, since nothing could reach their voices once this channel is
    // gone.
    if (MixerVoices* voices = OpenVoices()) {
        StopOneShots(*voices);
        voices->Release(_voice);
    }
}

void AudioChannel::SetClip(AudioClip* clip) {
    if (_clip == clip) return;
    _clip = clip;
    if (MixerVoices* voices = OpenVoices()) voices->Halt(_voice);
}

void AudioChannel::SetVolume(float volume) {
    // Clamping comes before the comparison, so asking for 1.5 at full volume changes nothing.
    volume = ClampVolume(volume);
    if (volume == _volume) return;
    _volume = volume;
    MixerVoices* voices = OpenVoices();
    if (!voices) return;
    voices->SetVolume(_voice, _volume);
    PruneOneShots(*voices);
    // Each one-shot keeps its own scale, so a channel at 0.5 plays one with scale 0.4 at 0.2.
    for (const OneShot& oneShot : _oneShots) voices->SetVolume(oneShot.voice, _volume * oneShot.volumeScale);
}

void AudioChannel::SetLoop(bool loop) {
    if (loop == _loop) return;
    _loop = loop;
    if (MixerVoices* voices = OpenVoices()) voices->SetLoop(_voice, _loop);
}

void AudioChannel::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Enabling again does not restart what was stopped here.
    if (!_enabled) Stop();
}

void AudioChannel::Play() {
    StartOwn(0);
}

void AudioChannel::PlayDelayed(float seconds) {
    // Negative, NaN and infinite delays all mean an immediate start.
    StartOwn(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
}

void AudioChannel::StartOwn(double delaySeconds) {
    MixerVoices* voices = OpenVoices();
    AudioClip* clip = _clip.Get();
    if (!voices || !_enabled || !clip || !clip->Chunk()) return;
    // The held voice is reused from play to play; a new one is acquired only when the handle is
    // not valid.
    if (!voices->IsValid(_voice)) _voice = voices->Acquire(VoiceKind::Held);
    voices->Play(_voice, clip->Chunk(), _loop, _volume, delaySeconds);
}

void AudioChannel::Stop() {
    MixerVoices* voices = OpenVoices();
    if (!voices) return;
    voices->Halt(_voice);
    StopOneShots(*voices);
}

bool AudioChannel::IsPlaying() const {
    MixerVoices* voices = OpenVoices();
    return voices && (voices->IsWaiting(_voice) || voices->IsSounding(_voice));
}

bool AudioChannel::IsWaitingForDelay() const {
    MixerVoices* voices = OpenVoices();
    return voices && voices->IsWaiting(_voice);
}

void AudioChannel::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[Audio] PlayOneShot was called without a clip");
        return;
    }
    MixerVoices* voices = OpenVoices();
    if (!voices || !_enabled || !clip->Chunk()) return;
    // Dropping finished one-shots before each new one keeps the list from growing with every sound
    // played.
    PruneOneShots(*voices);
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    VoiceHandle voice = voices->Acquire(VoiceKind::OneShot);
    // No voice was available, so this one-shot is dropped silently.
    if (!voice.IsSet()) return;
    voices->Play(voice, clip->Chunk(), false, _volume * scale, 0);
    _oneShots.push_back({voice, scale});
}

int AudioChannel::OneShotCount() const {
    MixerVoices* voices = OpenVoices();
    if (!voices) return 0;
    // This method is const, so it counts sounding voices instead of pruning the list.
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(),
                      [voices](const OneShot& oneShot) { return voices->IsSounding(oneShot.voice); }));
}

void AudioChannel::PruneOneShots(MixerVoices& voices) {
    std::erase_if(_oneShots, [&voices](const OneShot& oneShot) { return !voices.IsSounding(oneShot.voice); });
}

void AudioChannel::StopOneShots(MixerVoices& voices) {
    for (const OneShot& oneShot : _oneShots) voices.Halt(oneShot.voice);
    _oneShots.clear();
}

}  // namespace Engine

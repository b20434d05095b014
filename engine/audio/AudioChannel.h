#pragma once
// One audio channel: plays its own clip (at once or after a delay, once or
// looping) and mixes one-shot sounds over it without stopping it. Volume and
// loop changes reach the sound that is playing; a disabled channel is silent.
//   AudioChannel music;
//   music.SetClip(track); music.SetLoop(true); music.SetVolume(0.25f); music.PlayDelayed(0.5f);
//   sounds.PlayOneShot(click);                    // overlaps any sound still playing
// Channels borrow mixer channels from the open AudioDevice as they need them;
// with no device open every call is a silent no-op. Main thread only.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerVoices.h"
#include "engine/core/Object.h"

namespace Engine {

class AudioChannel {
public:
    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Null when none is set or the clip was destroyed (which stops its sound).
    AudioClip* Clip() const { return _clip.Get(); }
    // Another clip stops the channel's own sound (one-shots go on).
    void SetClip(AudioClip* clip);

    float Volume() const { return _volume; }
    // Clamped to 0..1 (NaN reads as 0); one-shots play at this volume times their scale.
    void SetVolume(float volume);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    bool Enabled() const { return _enabled; }
    // Disabling stops every sound of the channel; plays asked for while
    // disabled do nothing.
    void SetEnabled(bool enabled);

    // Plays the clip from its start, replacing the channel's own sound (and any
    // delayed start). Nothing happens without a clip.
    void Play();
    // The same, heard after `seconds` (at once for 0 or less).
    void PlayDelayed(float seconds);
    // Stops the channel's own sound, a pending delayed start and every one-shot.
    void Stop();

    // The channel's own clip is playing or waiting for its delayed start.
    bool IsPlaying() const;
    bool IsWaitingForDelay() const;

    // Mixes `clip` once over whatever the channel plays, at Volume() × volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // One-shots of this channel still sounding.
    int OneShotCount() const;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale = 1;
    };

    void StartOwn(double delaySeconds);
    void PruneOneShots(MixerVoices& voices);
    void StopOneShots(MixerVoices& voices);

    Ref<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    bool _enabled = true;
    VoiceHandle _voice;
    std::vector<OneShot> _oneShots;
};

}  // namespace Engine

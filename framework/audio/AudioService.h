#pragma once
// Plays sounds and one music track through two channels it adds to the
// start-up node on first use (and never removes), cross-fades music tracks
// with ticker timeouts, and keeps the "Sounds" and "Music" switches in the
// preferences store (1 = on, also when missing; 0 = off).
//
// The music channel is silent (no track), playing, fading down (the old track;
// the new one waits) or fading up. A fade asked for during a fade starts over
// from the channel's current track; switching music off cancels a fade.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SharedObject.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/TickerTimeout.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Framework::Audio {

class AudioService : public Engine::SharedObject, public IAudioService {
    ENGINE_TYPE(AudioService, Engine::SharedObject, IAudioService)

public:
    static constexpr std::string_view SOUNDS = "Sounds";
    static constexpr std::string_view MUSIC = "Music";
    // Below this a delay or a fade time counts as none.
    static constexpr float MIN_TIME = 0.01f;

    AudioService();
    // Its timeouts call back into it, so they end with it.
    ~AudioService() override;

    const std::shared_ptr<AudioModel>& Model() const override { return _model; }
    Engine::AudioSource* PlaySound(Engine::AudioClip* audioClip, float delay) override;
    Engine::AudioSource* PlayMusic(Engine::AudioClip* audioClip, float delay, float fadeVolumeTime) override;
    void ToggleSounds() override;
    void ToggleMusic() override;
    float MusicVolume() const override { return _musicVolume; }
    void SetMusicVolume(float value) override;

    // For inspection (tests, the console).
    Engine::AudioSource* SoundSource() const { return _soundSource.Get(); }
    Engine::AudioSource* MusicSource() const { return _musicSource.Get(); }
    size_t DelayedSoundCount() const { return _delayedSounds.size(); }
    bool IsFading() const { return _musicFadeTimeout && !_musicFadeTimeout->IsDisposed(); }
    bool MusicCrossFadeUp() const { return _musicCrossFadeUp; }

private:
    Engine::AudioSource* CreateSource() const;
    void StartCurrentTrack();
    void CrossFade(float time);
    void FadeStep();
    void OnDelayedSound(TickerTimeout* timeout, Engine::AudioClip* audioClip);
    void CancelFade();

    std::vector<std::shared_ptr<TickerTimeout>> _delayedSounds;
    Engine::Ref<Engine::AudioSource> _soundSource;
    Engine::Ref<Engine::AudioSource> _musicSource;
    std::shared_ptr<TickerTimeout> _musicFadeTimeout;
    bool _musicCrossFadeUp = false;
    Engine::Ref<Engine::AudioClip> _musicAudioClip;
    float _musicDelay = 0;
    float _musicVolume = 1;
    std::shared_ptr<AudioModel> _model = std::make_shared<AudioModel>();
};

}  // namespace Framework::Audio

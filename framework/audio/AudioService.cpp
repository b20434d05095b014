/*
 * Plays sounds and music through two audio sources, added to the main node on first use, and keeps
 * the player's switches in the model and the preferences. PlayMusic stores the requested track;
 * StartCurrentTrack puts it on the source, at once or when a fade-down ends. CrossFade and
 * FadeStep share the timeout and the direction flag: the old track fades down, then the new one
 * fades up.
 */
#include "framework/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "framework/core/IMain.h"
#include "framework/core/Locator.h"
#include "framework/data/PlayerPrefsProxy.h"

namespace Framework::Audio {

using Data::PlayerPrefsProxy;

AudioService::AudioService() {
    // The preference holds 1 for on and 0 for off, the reverse of the model's flag; a missing one
    // reads as 1, so audio starts enabled.
    _model->SoundsDisabled = PlayerPrefsProxy::GetInt(SOUNDS, 1) == 0;
    _model->MusicDisabled = PlayerPrefsProxy::GetInt(MUSIC, 1) == 0;
}

Engine::AudioSource* AudioService::CreateSource() const {
    return Locator::Get<IMain>()->RootNode()->AddComponent<Engine::AudioSource>();
}

AudioService::~AudioService() {
    // The timeouts call back into this object, so they must not outlive it.
    CancelFade();
    for (const auto& timeout : _delayedSounds) timeout->Dispose();
}

Engine::AudioSource* AudioService::PlaySound(Engine::AudioClip* audioClip, float delay) {
    // The result is null if no sound source was made yet.
    if (_model->SoundsDisabled) return _soundSource.Get();
    if (!_soundSource) _soundSource = CreateSource();
    if (delay < MIN_TIME) {
        if (audioClip) _soundSource->PlayOneShot(audioClip);
        return _soundSource.Get();
    }
    // The timeout finds itself in the list through this slot, filled in once it exists.
    auto self = std::make_shared<TickerTimeout*>(nullptr);
    Engine::Ref<Engine::AudioClip> clip(audioClip);
    std::shared_ptr<TickerTimeout> timeout =
        TickerTimeout::Create(delay, [this, self, clip] { OnDelayedSound(*self, clip.Get()); });
    *self = timeout.get();
    _delayedSounds.push_back(std::move(timeout));
    return _soundSource.Get();
}

void AudioService::OnDelayedSound(TickerTimeout* timeout, Engine::AudioClip* audioClip) {
    // A fired sound leaves the list, which otherwise would grow for the whole run.
    std::erase_if(_delayedSounds, [timeout](const auto& pending) { return pending.get() == timeout; });
    if (audioClip && _soundSource) _soundSource->PlayOneShot(audioClip);
}

Engine::AudioSource* AudioService::PlayMusic(Engine::AudioClip* audioClip, float delay,
                                             float fadeVolumeTime) {
    // Stored in members because a fade-down starts the track later, from FadeStep.
    _musicAudioClip = audioClip;
    _musicDelay = delay;
    if (!_musicSource) {
        _musicSource = CreateSource();
        _musicSource->SetVolume(_model->MusicDisabled ? 0.0f : _musicVolume);
    }
    if (fadeVolumeTime > MIN_TIME && !_model->MusicDisabled) {
        // With no clip on the source there is nothing to fade out, so the new track starts right
        // away and fades up.
        _musicCrossFadeUp = _musicSource->Clip() == nullptr;
        if (_musicCrossFadeUp) StartCurrentTrack();
        CrossFade(fadeVolumeTime);
    } else {
        StartCurrentTrack();
    }
    return _musicSource.Get();
}

void AudioService::StartCurrentTrack() {
    Engine::AudioClip* track = _musicAudioClip.Get();
    _musicSource->SetClip(track);
    if (!track) {
        _musicSource->Stop();
    } else if (_musicDelay < MIN_TIME) {
        _musicSource->Play();
    } else {
        _musicSource->PlayDelayed(_musicDelay);
    }
}

void AudioService::CrossFade(float time) {
    _musicSource->SetVolume(_musicCrossFadeUp ? 0.0f : _musicVolume);
    CancelFade();
    _musicFadeTimeout =
        TickerTimeout::Create(time, TickerTimeout::Callback::Bind<&AudioService::FadeStep>(this));
    // FadeStep works out the volume from the elapsed time, so it has to run during the fade and
    // not just at its end.
    _musicFadeTimeout->callbackOnUpdate = true;
}

void AudioService::FadeStep() {
    if (!_musicSource || !_musicFadeTimeout) return;
    float duration = _musicFadeTimeout->delayInSeconds;
    float elapsed = std::min(_musicFadeTimeout->elapsed, duration);
    // With _musicVolume 0.8, a duration of 2 and 0.5 elapsed this gives 0.2: a fade-up sets 0.2, a
    // fade-down 0.6. The capped elapsed time makes the last step end at exactly full volume or 0.
    float volume = duration > 0 ? _musicVolume * elapsed / duration : _musicVolume;
    if (_musicCrossFadeUp) {
        _musicSource->SetVolume(volume);
        return;
    }
    _musicSource->SetVolume(_musicVolume - volume);
    // The fade-down is over, so the new track starts and a second fade of the same length raises
    // it; a fade time of 1.5 thus takes about 3 seconds in all. CrossFade replaces the timeout,
    // which is why the duration was copied before.
    if (_musicFadeTimeout->elapsed >= duration) {
        StartCurrentTrack();
        _musicCrossFadeUp = true;
        CrossFade(duration);
    }
}

void AudioService::CancelFade() {
    if (_musicFadeTimeout) _musicFadeTimeout->Dispose();
    _musicFadeTimeout = nullptr;
}

void AudioService::ToggleSounds() {
    _model->SoundsDisabled = !_model->SoundsDisabled;
    PlayerPrefsProxy::SetInt(SOUNDS, _model->SoundsDisabled ? 0 : 1);
    if (_model->SoundsDisabled) {
        if (_soundSource) _soundSource->Stop();
        // Sounds still waiting are dropped for good and do not play when sounds are switched on
        // again.
        for (const auto& timeout : _delayedSounds) timeout->Dispose();
        _delayedSounds.clear();
    }
    _model->RaiseChange();
}

void AudioService::ToggleMusic() {
    _model->MusicDisabled = !_model->MusicDisabled;
    PlayerPrefsProxy::SetInt(MUSIC, _model->MusicDisabled ? 0 : 1);
    if (_musicSource) {
        if (_model->MusicDisabled) {
            // A fade-down that is cut short would leave the old track playing
            // (silently) and come back with it: the pending track starts now.
            bool pendingTrack = IsFading() && !_musicCrossFadeUp;
            _musicSource->SetVolume(0);
            CancelFade();
            if (pendingTrack) {
                StartCurrentTrack();
                _musicCrossFadeUp = true;
            }
        } else {
            _musicSource->SetVolume(_musicVolume);
        }
    }
    // Raised last, so listeners find the preference and the source already updated.
    _model->RaiseChange();
}

void AudioService::SetMusicVolume(float value) {
    _musicVolume = value;
    // While music is disabled the value is only kept, and ToggleMusic applies it later. A running
    // fade uses it from its next step.
    if (_musicSource && !_model->MusicDisabled) _musicSource->SetVolume(value);
}

}  // namespace Framework::Audio

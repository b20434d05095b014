/*
 * Resolves the state's properties into one clip and its settings, then hands them to the audio
 * service.
 */
#include "framework/audio/AudioClipStatesBinder.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "framework/core/RandomUtil.h"

namespace Framework::Audio {

void AudioClipStatesBinder::OnProperties(Properties& properties) {
    Engine::AudioClip* clip = properties.AudioClip.Get();
    // An empty random list falls back to the single clip.
    if (IsExposed("RandomAudioClip") && !properties.RandomAudioClip.targets.empty()) {
        const auto& clips = properties.RandomAudioClip.targets;
        clip = clips[static_cast<size_t>(RandomUtil::Int(0, static_cast<int32_t>(clips.size())))].Get();
    }
    float delay = IsExposed("Delay") ? properties.Delay : 0.0f;
    bool isMusic = IsExposed("IsMusic") && properties.IsMusic;
    float fadeTime = IsExposed("FadeTime") ? properties.FadeTime : 0.0f;

    std::shared_ptr<IAudioService> service = Locator::Get<IAudioService>();
    Engine::AudioSource* source =
        isMusic ? service->PlayMusic(clip, delay, fadeTime) : service->PlaySound(clip, delay);
    // The service reuses its sources, so false is written too; otherwise a loop set by an earlier
    // state would stay on.
    if (source) source->SetLoop(IsExposed("Loop") && properties.Loop);
}

}  // namespace Framework::Audio

/*
 * Keeps one list of enabled animated components and advances them from a single step in the
 * animation phase of the frame. An Animation component joins the list when enabled and leaves it
 * when disabled. The first lookup of a clip by name creates a playback with its own time and
 * playing flag, which later lookups return again. Play stops the other playbacks, rewinds the
 * chosen one and shows its first pose at once; the step then moves it on and fires its events.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/UpdateList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {
// Animated components of every scene, in the order they were enabled.
UpdateList<IAnimated>& Animated() {
    static UpdateList<IAnimated> animated;
    return animated;
}

void AnimationStep() {
    // Playing may enable or disable other animated components: those disabled
    // are passed over, those enabled start with the next frame.
    float delta = Time::DeltaTime();
    Animated().Walk([delta](IAnimated* animated) { animated->AdvanceAnimation(delta); },
                    UpdateList<IAnimated>::Appended::Wait);
}
}  // namespace

namespace detail {
void AddAnimated(IAnimated* animated) {
    Animated().Add(animated);
}
void RemoveAnimated(IAnimated* animated) {
    // Repeats until nothing is removed, so a component added twice leaves no pointer behind for
    // the next walk.
    while (Animated().Remove(animated)) {
    }
}
}  // namespace detail

void InstallAnimation(Scene& scene) {
    auto step = Delegate<void()>::Bind<&AnimationStep>();
    // Taking the step out first leaves it installed once however often this is called; two copies
    // would advance every clip twice a frame.
    scene.RemoveSystem(FramePhase::Animation, step);
    scene.AddSystem(FramePhase::Animation, step);
}

void Animation::DescribeFields(Fields<Animation>& fields) {
    fields.Add<&Animation::_clips>("_clips")
        .Add<&Animation::_clip>("_clip")
        .Add<&Animation::_playAutomatically>("_playAutomatically");
}

void Animation::DescribeMethods(Methods<Animation>& methods) {
    methods.Add<&Animation::PlayDefault>("Play").Add<static_cast<void (Animation::*)()>(&Animation::Stop)>(
        "Stop");
}

void Animation::OnEnable() {
    detail::AddAnimated(this);
    if (_playAutomatically && _clip) Play();
}

void Animation::OnDisable() {
    detail::RemoveAnimated(this);
    Stop();
}

ClipPlayback* Animation::State(const std::string& name) {
    auto it = _states.find(name);
    if (it != _states.end()) return &it->second;
    // Listed clips are tried before the default one, and the first with the name wins. Map entries
    // stay put on insertion, so a returned pointer survives later lookups.
    for (const Ref<AnimationClip>& clip : _clips) {
        if (clip && clip->Name() == name)
            return &_states.emplace(name, ClipPlayback(clip.Get(), GetNode())).first->second;
    }
    if (_clip && _clip->Name() == name)
        return &_states.emplace(name, ClipPlayback(_clip.Get(), GetNode())).first->second;
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    std::string wanted = name.empty() && _clip ? _clip->Name() : name;
    ClipPlayback* state = wanted.empty() ? nullptr : State(wanted);
    if (!state) {
        Log::Warning("[Animation] {} has no clip \"{}\"", GetNode()->Path(), wanted);
        return false;
    }
    for (auto& [other, playback] : _states) playback.playing = false;
    // Rewinding also resets the event cursor, so events at time 0 fire on the next advance.
    state->Rewind();
    state->playing = true;
    _current = state->Clip();
    state->Sample();
    return true;
}

void Animation::Stop() {
    for (auto& [name, playback] : _states) playback.playing = false;
}

void Animation::Stop(const std::string& name) {
    if (ClipPlayback* state = State(name)) state->playing = false;
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(),
                       [](const auto& entry) { return entry.second.playing; });
}

bool Animation::IsPlaying(const std::string& name) const {
    auto it = _states.find(name);
    return it != _states.end() && it->second.playing;
}

bool Animation::Sample(const std::string& name, float time) {
    ClipPlayback* state = State(name);
    if (!state) return false;
    state->SetTime(time);
    state->Sample();
    return true;
}

void Animation::AdvanceAnimation(float deltaTime) {
    Ref<Animation> self = this;
    // An event may call Play and add a playback to this map; insertion leaves the iteration valid,
    // and a started clip whose name sorts later still advances in this frame.
    for (auto& [name, playback] : _states) {
        if (!playback.playing) continue;
        playback.Advance(deltaTime);
        if (!self) return;  // an event destroyed this component
    }
}

}  // namespace Engine

#pragma once
// Plays clips by name on its node: `Play("open")`, per-clip speed and
// normalised time, stop, is-playing, sample at a time. Clips are advanced in
// the animation step of the frame (after routines, before LateUpdate).
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Engine {

// Components that the animation step advances.
class IAnimated {
    ENGINE_INTERFACE(IAnimated)
public:
    virtual ~IAnimated() = default;
    virtual void AdvanceAnimation(float deltaTime) = 0;
};

// Adds the animation step to the scene (once).
void InstallAnimation(Scene& scene);

class Animation : public Component, public IAnimated {
    ENGINE_TYPE(Animation, Component, IAnimated)
public:
    static void DescribeFields(Fields<Animation>& fields);
    static void DescribeMethods(Methods<Animation>& methods);

    // Plays the named clip from its start (the default clip when empty);
    // false, with a warning, when the clip is not one of this component's.
    bool Play(const std::string& name = {});
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The playback state of a clip, for its speed and time (null when unknown).
    ClipPlayback* State(const std::string& name);
    // Applies the clip at `time` seconds without playing it.
    bool Sample(const std::string& name, float time);
    AnimationClip* CurrentClip() const { return _current.Get(); }

    void AdvanceAnimation(float deltaTime) override;

    std::vector<Ref<AnimationClip>> _clips;
    Ref<AnimationClip> _clip;
    bool _playAutomatically = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayDefault() { Play(); }
    std::map<std::string, ClipPlayback> _states;
    Ref<AnimationClip> _current;
};

}  // namespace Engine

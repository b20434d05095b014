#pragma once
// Plays an authored timeline: clip tracks placed at start times on children of
// its node. `Play()`, `Stop()`, `Evaluate()` (apply the current time), time and
// is-playing. At the end it stops (None), holds the last frame (Hold) or loops.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"

namespace Engine {

enum class TimelineWrapMode { None = 0, Hold = 1, Loop = 2 };

struct TimelineTrack {
    ENGINE_RECORD(TimelineTrack, void)
    static void DescribeFields(Fields<TimelineTrack>& fields);
    Ref<AnimationClip> clip;
    float start = 0;
    std::string target;  // a path below the player's node; "" for the node itself
};

class TimelinePlayer : public Component, public IAnimated {
    ENGINE_TYPE(TimelinePlayer, Component, IAnimated)
public:
    static void DescribeFields(Fields<TimelinePlayer>& fields);
    static void DescribeMethods(Methods<TimelinePlayer>& methods);

    void Play();
    void Stop();
    void Evaluate();
    bool IsPlaying() const { return _playing; }
    double Time() const { return _time; }
    void SetTime(double time) { _time = time; }
    // The authored duration, or the end of the last track.
    double Duration() const;

    void AdvanceAnimation(float deltaTime) override;

    std::vector<TimelineTrack> _tracks;
    float _duration = 0;
    TimelineWrapMode _wrapMode = TimelineWrapMode::None;
    bool _playOnAwake = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(double from, double to);
    std::vector<ClipPlayback> _playbacks;
    double _time = 0;
    bool _playing = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::TimelineWrapMode, None, Hold, Loop)

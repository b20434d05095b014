/*
 * Drives clips on several nodes from one clock. `Play` builds one `ClipPlayback` per track at the
 * same index, `AdvanceAnimation` moves the clock, and `Apply` turns each step into the share that
 * falls on each track. `Evaluate` instead poses the tracks at the current time without advancing
 * them.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace detail {
void AddAnimated(IAnimated* animated);
void RemoveAnimated(IAnimated* animated);
}  // namespace detail

void TimelineTrack::DescribeFields(Fields<TimelineTrack>& fields) {
    fields.Add<&TimelineTrack::clip>("clip").Add<&TimelineTrack::start>("start").Add<&TimelineTrack::target>(
        "target");
}

// Just the authored settings are described; the clock, the playing flag and the playbacks are run
// state.
void TimelinePlayer::DescribeFields(Fields<TimelinePlayer>& fields) {
    fields.Add<&TimelinePlayer::_tracks>("_tracks")
        .Add<&TimelinePlayer::_duration>("_duration")
        .Add<&TimelinePlayer::_wrapMode>("_wrapMode")
        .Add<&TimelinePlayer::_playOnAwake>("_playOnAwake");
}

void TimelinePlayer::DescribeMethods(Methods<TimelinePlayer>& methods) {
    methods.Add<&TimelinePlayer::Play>("Play").Add<&TimelinePlayer::Stop>("Stop");
}

// A run started before enabling is not restarted. Disabling clears `_playing`, so with
// `_playOnAwake` the next enable begins again from 0.
void TimelinePlayer::OnEnable() {
    detail::AddAnimated(this);
    if (_playOnAwake && !_playing) Play();
}

void TimelinePlayer::OnDisable() {
    detail::RemoveAnimated(this);
    _playing = false;
}

double TimelinePlayer::Duration() const {
    // A positive authored duration wins even when tracks run longer, which cuts them off there.
    if (_duration > 0) return _duration;
    double end = 0;
    for (const TimelineTrack& track : _tracks) {
        if (track.clip) end = std::max(end, static_cast<double>(track.start + track.clip->Length()));
    }
    return end;
}

void TimelinePlayer::Play() {
    _playbacks.clear();
    for (const TimelineTrack& track : _tracks) {
        Node* target = track.target.empty() ? GetNode() : GetNode()->Find(track.target);
        if (!target) Log::Warning("[Timeline] {} has no target \"{}\"", GetNode()->Path(), track.target);
        // A track without a target still gets an entry, because tracks and playbacks are matched
        // by index.
        _playbacks.emplace_back(track.clip.Get(), target);
    }
    _time = 0;
    _playing = true;
    // Starting before 0 makes tracks placed at 0 begin at once, with an advance of 0. The flag is
    // set first so that a `Stop` called from an event here holds.
    Apply(-1, 0);
}

void TimelinePlayer::Stop() {
    _playing = false;
}

void TimelinePlayer::Evaluate() {
    if (_playbacks.size() != _tracks.size()) {
        // `Play` is used here to build the playbacks, but it also resets the clock and starts the
        // run, so both are put back.
        bool wasPlaying = _playing;
        double time = _time;
        Play();
        _playing = wasPlaying;
        _time = time;
    }
    for (size_t i = 0; i < _tracks.size(); ++i) {
        double local = _time - _tracks[i].start;
        if (local < 0 || !_tracks[i].clip) continue;
        // A finished track holds its last frame: start 2, length 3 and time 10 give 8, capped to
        // 3.
        _playbacks[i].SetTime(
            static_cast<float>(std::min(local, static_cast<double>(_tracks[i].clip->Length()))));
        _playbacks[i].Sample();
    }
}

// Plays each track over the part of (from, to] that it covers, events included.
void TimelinePlayer::Apply(double from, double to) {
    // An event fired by `Advance` may destroy this player, so the handle is tested after each
    // track before the loop touches members again.
    Ref<TimelinePlayer> self = this;
    for (size_t i = 0; i < _tracks.size() && i < _playbacks.size(); ++i) {
        const TimelineTrack& track = _tracks[i];
        if (!track.clip) continue;
        double start = track.start, end = track.start + track.clip->Length();
        if (to < start || from > end) continue;
        ClipPlayback& playback = _playbacks[i];
        if (!playback.playing) {
            playback.Rewind();
            playback.playing = true;
            playback.Advance(static_cast<float>(std::max(0.0, to - start)));
        } else {
            // Counts just the overlap with the clip: for a track from 1 to 3, a step from 2.9 to
            // 3.1 advances it by 0.1.
            playback.Advance(static_cast<float>(std::min(to, end) - std::max(from, start)));
        }
        if (!self) return;
    }
}

void TimelinePlayer::AdvanceAnimation(float deltaTime) {
    if (!_playing) return;
    double duration = Duration();
    double previous = _time;
    _time += deltaTime;
    if (_time >= duration) {
        Apply(previous, duration);
        switch (_wrapMode) {
            case TimelineWrapMode::Loop:
                // The tail was played above; the rest carries into the new lap. With duration 4, a
                // step from 3.9 to 4.2 leaves 0.2. Clearing `playing` makes each track rewind when
                // reached, and the zero check avoids the NaN of `fmod` by 0.
                _time = duration > 0 ? std::fmod(_time, duration) : 0;
                for (ClipPlayback& playback : _playbacks) playback.playing = false;
                Apply(-1, _time);
                return;
            case TimelineWrapMode::Hold:
                _time = duration;
                return;
            case TimelineWrapMode::None:
                _time = duration;
                _playing = false;
                return;
        }
    }
    Apply(previous, _time);
}

}  // namespace Engine

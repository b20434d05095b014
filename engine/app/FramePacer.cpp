#include "engine/app/FramePacer.h"

#include <thread>

namespace Engine {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); },
                 [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : _now(std::move(now)), _sleepUntil(std::move(sleepUntil)) {}

void FramePacer::SetFramesPerSecond(double framesPerSecond) {
    if (framesPerSecond == _framesPerSecond) return;
    _framesPerSecond = framesPerSecond;
    _period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / framesPerSecond))
                                  : Clock::duration::zero();
    // A new rate counts from the next frame on.
    _started = false;
}

void FramePacer::WaitForNextFrame() {
    if (_period <= Clock::duration::zero()) return;
    const Clock::time_point now = _now();
    if (!_started) {
        _started = true;
        _deadline = now + _period;
    } else {
        _deadline += _period;
    }
    // Deadlines follow each other exactly, so the rate holds on average however
    // each sleep ends; but once a whole frame late, later frames are not hurried.
    if (now >= _deadline) {
        if (now - _deadline >= _period) _deadline = now;
        return;
    }
    _sleepUntil(_deadline);
}

}  // namespace Engine

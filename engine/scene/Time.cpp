#include "engine/scene/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point startUp = Clock::now();

double RealNow() {
    return std::chrono::duration<double>(Clock::now() - startUp).count();
}
}  // namespace

void Time::SetTimeScale(float scale) {
    if (scale < 0) return;
    _timeScale = scale;
}

double Time::RealtimeSinceStartup() {
    // Frames × step rather than a running sum, so 100 frames of 0.02 s read 2 s.
    return _fixedStep > 0 ? _fixedRealStart + static_cast<double>(_fixedFrames) * _fixedStep : RealNow();
}

void Time::SetFixedStep(double seconds) {
    if (seconds > 0) {
        // A run that is fixed from its first frame reads exactly frames × step.
        _fixedRealStart = _fixedStep > 0 ? RealtimeSinceStartup() : (_frameCount == 0 ? 0.0 : RealNow());
        _fixedFrames = 0;
    }
    _fixedStep = seconds > 0 ? seconds : 0;
    _lastRealTime = -1;
}

void Time::BeginFrame() {
    float unscaled;
    if (_fixedStep > 0) {
        unscaled = static_cast<float>(_fixedStep);
        ++_fixedFrames;
    } else {
        double now = RealNow();
        unscaled = _lastRealTime < 0 ? 0.0f : static_cast<float>(now - _lastRealTime);
        _lastRealTime = now;
    }
    unscaled = std::min(unscaled, MAXIMUM_DELTA_TIME);
    _unscaledDeltaTime = unscaled;
    _deltaTime = unscaled * _timeScale;
    // The smoothed interval follows the scaled one (and so the time scale).
    _smoothDeltaTime =
        _frameCount == 0 ? _deltaTime : _smoothDeltaTime + (_deltaTime - _smoothDeltaTime) * 0.2f;
    _time += _deltaTime;
    _unscaledTime += unscaled;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _smoothDeltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _fixedStep = 0;
    _fixedRealStart = 0;
    _fixedFrames = 0;
    _lastRealTime = -1;
}

}  // namespace Engine

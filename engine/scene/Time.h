#pragma once
// The frame clock: scaled, smoothed and unscaled frame intervals, the time scale,
// real time since start-up and scaled time since start, frame count. The scene
// advances it once a frame; anyone reads it through these static accessors.
// In fixed-step mode every frame lasts exactly the step (real time included),
// so runs are repeatable.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime() { return _deltaTime; }
    static float SmoothDeltaTime() { return _smoothDeltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale);  // negative scales are refused (kept as they were)
    static double RealtimeSinceStartup();
    static double TimeSinceStart() { return _time; }  // scaled
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static int64_t FrameCount() { return _frameCount; }
    // A frame longer than this counts as this long (scaled and unscaled).
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    // 0 turns the fixed step off (frames then last as long as they really do).
    static void SetFixedStep(double seconds);
    static float FixedStep() { return static_cast<float>(_fixedStep); }

    // Called by the scene at the start of each frame.
    static void BeginFrame();
    // Back to the state at start-up (tests).
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _smoothDeltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline int64_t _frameCount = 0;
    static inline double _fixedStep = 0;
    static inline double _fixedRealStart = 0;  // real time when the fixed step began
    static inline int64_t _fixedFrames = 0;    // frames since then
    static inline double _lastRealTime = -1;
};

}  // namespace Engine

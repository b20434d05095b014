#pragma once
// Holds a windowed frame loop to a steady rate: after each frame it sleeps
// until that frame's deadline, one period after the last. A frame that ran
// late starts the count again from now instead of rushing to catch up.
//   FramePacer pacer;
//   pacer.SetFramesPerSecond(60);
//   for (;;) { ...frame...; pacer.WaitForNextFrame(); }
// The clock and the sleep are the system's unless a test gives its own.
#include <chrono>
#include <functional>

namespace Engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

    // 0 or less: no pacing, WaitForNextFrame returns at once.
    void SetFramesPerSecond(double framesPerSecond);
    double FramesPerSecond() const { return _framesPerSecond; }

    void WaitForNextFrame();

private:
    std::function<Clock::time_point()> _now;
    std::function<void(Clock::time_point)> _sleepUntil;
    double _framesPerSecond = 0;
    Clock::duration _period{};
    Clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace Engine

#pragma once
// What the program knows about the screen it draws on: size in pixels, dots per
// inch, the safe area and the frame pacing it asks for. The interface systems
// keep it in step with the Display every frame; anyone reads it statically:
//   float aspect = static_cast<float>(Screen::Width()) / Screen::Height();
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {

class Display;

class Screen {
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // 0 when the system does not say.
    static float Dpi() { return _dpi; }
    // In pixels from the bottom-left corner; the whole screen on desktop.
    static Rect SafeArea() { return _safeArea; }

    // The frame rate asked for (60; 0 or less: the screen's refresh rate) and
    // vertical sync (0 = off). A windowed frame loop keeps to them; headless and
    // fixed-step runs go as fast as they can.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    static int VSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int count) { _vSyncCount = count; }
    // Seconds without input before the device may dim; NEVER_SLEEP by default.
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

    // Takes size, dots per inch and safe area from the display.
    static void Update(const Display& display);
    // Sets the measurements directly (tools and tests without a display). A
    // safe area of zero size means the whole screen.
    static void Set(int width, int height, float dpi = 0, Rect safeArea = {});
    // Back to the defaults of a 1280 × 720 screen with unknown dpi.
    static void Reset();

    // Called with the new width and height when the size changes.
    static Event<int, int>& Resized();

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline float _dpi = 0;
    static inline Rect _safeArea{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
    static inline int _targetFrameRate = 60;
    static inline int _vSyncCount = 0;
    static inline int _sleepTimeout = NEVER_SLEEP;
};

}  // namespace Engine

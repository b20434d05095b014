/*
 * Holds the screen's measurements in static state that Update and Reset both write through Set.
 * Set stores all four values before raising Resized, so listeners already read the new ones.
 */
#include "engine/ui/Screen.h"

#include "engine/render/Display.h"

namespace Engine {

Event<int, int>& Screen::Resized() {
    static Event<int, int> resized;
    return resized;
}

void Screen::Update(const Display& display) {
    Set(display.Width(), display.Height(), display.Dpi(), display.SafeArea());
}

void Screen::Set(int width, int height, float dpi, Rect safeArea) {
    if (safeArea.width <= 0 || safeArea.height <= 0) {
        safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    bool resized = width != _width || height != _height;
    _width = width;
    _height = height;
    _dpi = dpi;
    _safeArea = safeArea;
    if (resized) Resized().Invoke(width, height);
}

// Resized can fire inside Set, before the frame pacing is back at its defaults.
void Screen::Reset() {
    Set(DEFAULT_WIDTH, DEFAULT_HEIGHT, 0, {});
    _targetFrameRate = 60;
    _vSyncCount = 0;
    _sleepTimeout = NEVER_SLEEP;
}

}  // namespace Engine

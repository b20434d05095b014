#pragma once
// The program's screen: a real window with an SDL renderer when a display can be
// opened, otherwise (or when asked) a headless screen drawn in software into an
// off-screen picture, through the same Renderer. It reports the pixel size,
// dots per inch and safe area, and hands every SDL event to its listeners
// without interpreting input:
//   DisplayOptions options;
//   options.mode = DisplayMode::Headless;
//   Display display(options);
//   display.Events().Add([](const SDL_Event& event) { Input::HandleEvent(event); });
//   while (!display.CloseRequested()) { display.PumpEvents(); ...draw...; display.GetRenderer().Present(); }
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

enum class DisplayMode { Windowed, Headless };

struct DisplayOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    // Windowed falls back to headless when no display can be opened.
    DisplayMode mode = DisplayMode::Windowed;
    RendererKind renderer = RendererKind::Accelerated;
};

class Display {
public:
    // Throws Error when not even a headless screen can be made.
    explicit Display(const DisplayOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsHeadless() const { return _window == nullptr; }
    SDL_Window* Window() const { return _window; }
    Renderer& GetRenderer() { return *_renderer; }

    // Size in pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }
    // 0 when the system does not say.
    float Dpi() const { return _dpi; }
    // The screen's refresh rate in frames per second; 0 when headless or unknown.
    int RefreshRate() const;
    // The area free of notches and rounded corners, in pixels from the bottom-left
    // corner; on this platform the whole screen.
    Rect SafeArea() const { return {0, 0, static_cast<float>(_width), static_cast<float>(_height)}; }

    // Asks for a new size: a headless screen takes it at once, a window when the
    // system resizes it. Either way Resized() tells the listeners.
    void SetSize(int width, int height);
    // Called with the new width and height whenever the size changes.
    Event<int, int>& Resized() { return _resized; }

    // Reads pending SDL events: notes resizes and close requests, then passes
    // each event on to Events() in the order they came.
    void PumpEvents();
    Event<const SDL_Event&>& Events() { return _events; }

    // Set when the user closes the window or the process is asked to quit.
    bool CloseRequested() const { return _closeRequested; }
    void SetCloseRequested(bool requested) { _closeRequested = requested; }

private:
    bool OpenWindow(const DisplayOptions& options);
    void OpenHeadless(int width, int height);
    void RefreshSize();
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    int _width = 0;
    int _height = 0;
    float _dpi = 0;
    bool _closeRequested = false;
    bool _videoInitialised = false;
    bool _eventsInitialised = false;
    Event<int, int> _resized;
    Event<const SDL_Event&> _events;
};

}  // namespace Engine

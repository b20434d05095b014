/*
 * Owns a window with its renderer, or an offscreen renderer when no window is wanted or can be
 * had. The constructor tries the window first, and a failed try undoes its own SDL setup before
 * the headless path starts. From then on a null _window marks headless mode, and the other methods
 * branch on it. The cached size is in pixels; SetSize and window events both update it, and
 * _resized is called only when it really changes.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Drivers that run without a screen: a window on them shows nobody anything.
bool HasNoScreen(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Returns 0 when the density is unknown; only the diagonal value is asked for.
float DpiOf(SDL_Window* window) {
    float dpi = 0;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayDPI(index, &dpi, nullptr, nullptr) != 0) return 0;
    return dpi > 0 ? dpi : 0;
}

}  // namespace

Display::Display(const DisplayOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        throw ArgumentError(
            fmt::format("Display size must be positive: {}x{}", options.width, options.height));
    }
    if (options.mode == DisplayMode::Windowed && OpenWindow(options)) return;
    OpenHeadless(options.width, options.height);
}

// The order matters: the renderer goes before the window it draws to, and the window before the
// video subsystem. The flags match each SDL start with one quit.
Display::~Display() {
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (_eventsInitialised) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// False means nothing is left open: each failing branch releases what was started before it, so
// OpenHeadless can start video again with another driver.
bool Display::OpenWindow(const DisplayOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("No display can be opened ({}); running headless", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (HasNoScreen(driver)) {
        Log::Info("The '{}' video driver has no screen; running headless", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Warning("Cannot open a window ({}); running headless", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    try {
        // An Error from the renderer becomes a fall back to headless; other exception types pass
        // through.
        _renderer = Renderer::CreateForWindow(_window, options.renderer);
    } catch (const Error& error) {
        Log::Warning("{}; running headless", error.what());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Set only on success, since the failing branches above have already quit the subsystem
    // themselves.
    _videoInitialised = true;
    // A child watching an animation must not see the screen blank or lock.
    SDL_DisableScreenSaver();
    // On a high-density screen the pixel size can exceed the requested one: 800x600 at scale 2
    // gives 1600x1200.
    SDL_GetWindowSizeInPixels(_window, &_width, &_height);
    _dpi = DpiOf(_window);
    return true;
}

void Display::OpenHeadless(int width, int height) {
    // The dummy video driver keeps SDL's event queue, keyboard and mouse state
    // working for the input layer, with no screen behind it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    _videoInitialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!_videoInitialised) {
        // Starting video also starts events in SDL, so events are started alone only when video
        // failed.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            throw Error(fmt::format("Cannot start SDL events: {}", SDL_GetError()));
        }
        _eventsInitialised = true;
    }
    _renderer = Renderer::CreateOffscreen(width, height);
    _width = width;
    _height = height;
    _dpi = 0;
}

// 0 stands for headless or an unknown rate, so callers must not divide by it unchecked.
int Display::RefreshRate() const {
    if (!_window) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Display::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentError(fmt::format("Display size must be positive: {}x{}", width, height));
    }
    if (_window) {
        SDL_SetWindowSize(_window, width, height);
        // Reads back the size actually obtained, in pixels. The size event that SDL queues for the
        // same change then finds equal numbers and does not notify again.
        RefreshSize();
        return;
    }
    // Headless, no window event will report the change, so the cached size and the notification
    // are handled here.
    if (width == _width && height == _height) return;
    _renderer->ResizeOffscreen(width, height);
    _width = width;
    _height = height;
    _resized(_width, _height);
}

void Display::RefreshSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(_window, &width, &height);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _resized(_width, _height);
}

void Display::HandleWindowEvent(const SDL_Event& event) {
    // Events of other windows are ignored, as are all window events when headless.
    if (!_window || event.window.windowID != SDL_GetWindowID(_window)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshSize();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            _dpi = DpiOf(_window);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _closeRequested = true;
            break;
        default:
            break;
    }
}

void Display::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            _closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event);
        }
        // Listeners get each event, including quit and window events, after the display has
        // updated its own state, so a resize listener already sees the new size.
        _events(event);
    }
}

}  // namespace Engine

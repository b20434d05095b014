/*
 * Translates SDL events into one shared InputState. HandleEvent records what happened as events
 * arrive, and Update advances the state once per frame for readers. Mouse and finger positions are
 * first converted to pixels with y growing upwards, using the sizes last given to SetScreenSize,
 * so those must follow the window.
 */
#include "engine/input/Input.h"

#include <SDL.h>

namespace Engine {

// HandleEvent casts SDL key codes straight to KeyCode, so the two numberings must agree. These
// checks sample letters, punctuation, function, arrow, keypad and modifier keys, and stop the
// build if one drifts.
static_assert(static_cast<int32_t>(KeyCode::Backquote) == SDLK_BACKQUOTE);
static_assert(static_cast<int32_t>(KeyCode::Backslash) == SDLK_BACKSLASH);
static_assert(static_cast<int32_t>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(KeyCode::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(KeyCode::Z) == SDLK_z);
static_assert(static_cast<int32_t>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int32_t>(KeyCode::Home) == SDLK_HOME);
static_assert(static_cast<int32_t>(KeyCode::End) == SDLK_END);
static_assert(static_cast<int32_t>(KeyCode::UpArrow) == SDLK_UP);
static_assert(static_cast<int32_t>(KeyCode::KeypadEnter) == SDLK_KP_ENTER);
static_assert(static_cast<int32_t>(KeyCode::RightAlt) == SDLK_RALT);
static_assert(static_cast<int32_t>(KeyCode::AppBack) == SDLK_AC_BACK);

namespace {
// Returns false for other buttons and leaves the output unset, so the caller must check the result
// before using it.
bool ToMouseButton(uint8_t sdlButton, MouseButton& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            button = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            button = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            button = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

int64_t FingerKey(const SDL_TouchFingerEvent& finger) {
    // Finger ids are only unique per touch device; fold the device in.
    return static_cast<int64_t>(finger.fingerId) * 31 + static_cast<int64_t>(finger.touchId);
}
}  // namespace

// Built on first use, so it is ready whichever caller comes first.
InputState& Input::Device() {
    static InputState state;
    return state;
}

void Input::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // Sizes of zero or less are replaced, which keeps the divisions in WindowToScreen valid. An
    // unknown window size falls back to the pixel size, giving a scale of 1.
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
    _windowWidth = windowWidth > 0 ? windowWidth : _pixelWidth;
    _windowHeight = windowHeight > 0 ? windowHeight : _pixelHeight;
}

Vector2 Input::WindowToScreen(float x, float y) {
    // The centre of the window pixel, with y turned to grow upwards.
    float scaleX = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    // Example: a 640 by 360 window over 1280 by 720 pixels has scale 2, so window point (0, 0)
    // becomes (1, 719) and the bottom row, y = 359, becomes 1.
    float scaleY = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {(x + 0.5f) * scaleX, static_cast<float>(_pixelHeight) - (y + 0.5f) * scaleY};
}

Vector2 Input::NormalizedToScreen(float x, float y) {
    // SDL gives finger positions as fractions of the window with y downwards, so no window size is
    // needed: y = 0.25 on 720 pixels becomes 540.
    return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

void Input::HandleEvent(const SDL_Event& event) {
    InputState& state = Device();
    switch (event.type) {
        case SDL_KEYDOWN:
            // Holding a key makes SDL send further key-down events; the flag lets the state tell
            // these from a real press.
            state.PressKey(static_cast<KeyCode>(event.key.keysym.sym), event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            state.ReleaseKey(static_cast<KeyCode>(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            state.TypeText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Touch screens also report their fingers as a mouse; the fingers are read on their own.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            state.MoveMouse(
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton button;
            // The touch test matches the one for motion: a finger would otherwise also press the
            // left mouse button.
            if (event.button.which == SDL_TOUCH_MOUSEID || !ToMouseButton(event.button.button, button)) break;
            // The button event's own position is used, so a press lands correctly even without a
            // motion event before it.
            Vector2 position =
                WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                state.PressMouseButton(button, position);
            } else {
                state.ReleaseMouseButton(button, position);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise values keep the fractions of smooth scrolling that whole wheel steps
            // would lose.
            state.ScrollMouse({event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            // Down, motion and up must build the same key, or the state could not match a later
            // event to its finger.
            state.PressFinger(FingerKey(event.tfinger), NormalizedToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            state.MoveFinger(FingerKey(event.tfinger), NormalizedToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            state.ReleaseFinger(FingerKey(event.tfinger),
                                NormalizedToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_ENTER:
                    state.SetMousePresent(true);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    state.SetMousePresent(false);
                    break;
                // Keys and buttons released elsewhere never reach us: let go of them now.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    state.ReleaseAll();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Has to run before the systems that read input in the same frame; InstallInput sets up that
// order.
void Input::Update() {
    Device().Advance();
}

// Returns the shared state and the screen size to a known start, discarding sizes set earlier.
void Input::Reset() {
    Device().Clear();
    SetScreenSize(1280, 720);
}

void Input::StartTextInput() {
    // Asking SDL first makes repeated calls harmless: text input is started only while it is off,
    // and stopped below only while it is on.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace Engine

#pragma once
// The state of keyboard, mouse and fingers as one frame sees it. Events are fed
// in whenever they arrive and collected until the next Advance(), which makes
// them this frame's: a key pressed and released between two frames reads as
// both "down" and "up" in the next one, and nothing changes in the middle of a
// frame. The device (Input) and simulated pointers (SimulatedInput) use one each:
//   state.PressKey(KeyCode::Escape); state.Advance();  // state.GetKeyDown(KeyCode::Escape)
// Positions are screen pixels from the bottom-left corner, y up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // 0, 1, 2 … : the lowest number free when the finger went down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
};

// One key press (auto-repeats included) or a piece of typed text, in the order
// they came: what a text field needs to edit ("ab", Backspace, "c").
struct TextEntry {
    KeyCode key = KeyCode::None;  // None for typed text
    std::string text;
};

// Mouse button numbers.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class InputState {
public:
    static constexpr int MOUSE_BUTTONS = 3;

    // --- feeding (any time between frames)
    void PressKey(KeyCode key, bool repeat = false);
    void ReleaseKey(KeyCode key);
    void TypeText(std::string_view text);
    void MoveMouse(Vector2 position);
    void PressMouseButton(MouseButton button, Vector2 position);
    void ReleaseMouseButton(MouseButton button, Vector2 position);
    void ScrollMouse(Vector2 delta);
    // The mouse entered or left the screen.
    void SetMousePresent(bool present);
    // `device` identifies a finger for as long as it touches (any number the
    // source likes); fingers get small ids of their own.
    void PressFinger(int64_t device, Vector2 position);
    void MoveFinger(int64_t device, Vector2 position);
    void ReleaseFinger(int64_t device, Vector2 position, bool canceled = false);
    // Lets go of everything held (the window lost the keyboard and mouse).
    void ReleaseAll();
    // Forgets everything, pending or current.
    void Clear();

    // --- the frame: what was fed since the last call becomes this frame's
    void Advance();

    // --- reading (this frame)
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // A key or mouse button is held.
    bool AnyKey() const;
    bool AnyKeyDown() const;
    const std::vector<TextEntry>& TextEntries() const { return _current.text; }

    Vector2 MousePosition() const { return _current.mousePosition; }
    bool MousePresent() const { return _current.mousePresent; }
    bool GetMouseButton(MouseButton button) const { return Bit(_current.buttonsHeld, button); }
    bool GetMouseButtonDown(MouseButton button) const { return Bit(_current.buttonsDown, button); }
    bool GetMouseButtonUp(MouseButton button) const { return Bit(_current.buttonsUp, button); }
    Vector2 MouseScrollDelta() const { return _current.scroll; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Throws IndexOutOfRangeError outside 0 … TouchCount() - 1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return _touches; }

private:
    struct Keys {
        std::vector<KeyCode> held, down, up;
        std::vector<TextEntry> text;
        Vector2 mousePosition;
        bool mousePresent = false;
        uint8_t buttonsHeld = 0, buttonsDown = 0, buttonsUp = 0;
        Vector2 scroll;
    };
    struct Finger {
        int64_t device = 0;
        int fingerId = 0;
        Vector2 position;
        Vector2 lastFramePosition;
        bool beganPending = true;
        bool endedPending = false;
        bool canceled = false;
        bool ended = false;  // reported as ended: leaves at the next frame
    };

    static bool Bit(uint8_t bits, MouseButton button) { return (bits >> static_cast<int>(button)) & 1; }
    Finger* FindFinger(int64_t device);
    int FreeFingerId() const;

    Keys _pending;
    Keys _current;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
};

}  // namespace Engine

#pragma once
// The device's keyboard, mouse and touch screen. SDL events are handed in as
// they arrive (the Display passes every event) and become the next frame's
// state when Update() runs at the start of the frame's input phase:
//   if (Input::GetKeyUp(KeyCode::Escape)) back.Press();
//   for (const Touch& touch : Input::Touches()) ...
// Positions are screen pixels from the bottom-left corner, y up. The mouse is
// one pointer and each finger another; the event system turns both into the
// same pointer events, so the game handles a click and a tap alike.
#include <string>
#include <vector>

#include "engine/input/InputState.h"

union SDL_Event;

namespace Engine {

class Input {
public:
    // The pointer id the mouse's left button drives; fingers use their finger ids (0, 1, …).
    static constexpr int MOUSE_POINTER_ID = -1;

    // Reads one SDL event (keys, text, mouse, fingers, focus); others are ignored.
    static void HandleEvent(const SDL_Event& event);
    // Makes the events handed in since the last call this frame's.
    static void Update();
    // The screen's size in pixels and the window's in window units (they differ
    // on high-density screens; 0 means the same as the pixels).
    static void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth = 0, int windowHeight = 0);
    // Forgets all state (tests).
    static void Reset();

    // The device's state, for feeding events directly (tests, tools).
    static InputState& Device();

    static bool GetKey(KeyCode key) { return Device().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return Device().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return Device().GetKeyUp(key); }
    static bool AnyKey() { return Device().AnyKey(); }
    static bool AnyKeyDown() { return Device().AnyKeyDown(); }
    static const std::vector<TextEntry>& TextEntries() { return Device().TextEntries(); }

    static Vector2 MousePosition() { return Device().MousePosition(); }
    static bool MousePresent() { return Device().MousePresent(); }
    static bool GetMouseButton(MouseButton button) { return Device().GetMouseButton(button); }
    static bool GetMouseButtonDown(MouseButton button) { return Device().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(MouseButton button) { return Device().GetMouseButtonUp(button); }
    static Vector2 MouseScrollDelta() { return Device().MouseScrollDelta(); }

    static int TouchCount() { return Device().TouchCount(); }
    static const Touch& GetTouch(int index) { return Device().GetTouch(index); }
    static const std::vector<Touch>& Touches() { return Device().Touches(); }

    // Asks the system for typed text (and an on-screen keyboard where there is
    // one) while a text field is being edited.
    static void StartTextInput();
    static void StopTextInput();

private:
    static Vector2 WindowToScreen(float x, float y);
    static Vector2 NormalizedToScreen(float x, float y);

    static inline int _pixelWidth = 1280;
    static inline int _pixelHeight = 720;
    static inline int _windowWidth = 1280;
    static inline int _windowHeight = 720;
};

}  // namespace Engine

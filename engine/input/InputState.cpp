/*
 * Collects input events in a pending state and turns them into a steady per-frame view. Feeding
 * methods change the pending keys, buttons and finger list; Advance() copies the pending state to
 * the current one and builds the touch list, and the getters read those results. Held keys, held
 * buttons and the mouse position carry over from frame to frame, while presses, releases, text and
 * scroll last for one.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"

namespace Engine {

namespace {
bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
void AddOnce(std::vector<KeyCode>& keys, KeyCode key) {
    if (!Contains(keys, key)) keys.push_back(key);
}
// One bit per button, from its enum value: Left is 1, Right 2, Middle 4.
uint8_t Mask(MouseButton button) {
    return static_cast<uint8_t>(1u << static_cast<int>(button));
}
}  // namespace

void InputState::PressKey(KeyCode key, bool repeat) {
    // A repeat of a held key adds just a text entry. A repeat of a key that isn't held, say after
    // ReleaseAll(), counts as a fresh press.
    if (!repeat || !Contains(_pending.held, key)) {
        AddOnce(_pending.held, key);
        AddOnce(_pending.down, key);
    }
    _pending.text.push_back({key, {}});
}

void InputState::ReleaseKey(KeyCode key) {
    // The key stays in the down list, so a quick tap reads as both down and up in the next frame.
    std::erase(_pending.held, key);
    AddOnce(_pending.up, key);
}

void InputState::TypeText(std::string_view text) {
    if (text.empty()) return;
    // Consecutive pieces of text join, so a field sees "abc" rather than three entries.
    if (!_pending.text.empty() && _pending.text.back().key == KeyCode::None) {
        _pending.text.back().text += text;
    } else {
        _pending.text.push_back({KeyCode::None, std::string(text)});
    }
}

void InputState::MoveMouse(Vector2 position) {
    _pending.mousePosition = position;
    _pending.mousePresent = true;
}

void InputState::PressMouseButton(MouseButton button, Vector2 position) {
    MoveMouse(position);
    _pending.buttonsHeld |= Mask(button);
    _pending.buttonsDown |= Mask(button);
}

void InputState::ReleaseMouseButton(MouseButton button, Vector2 position) {
    // The position is taken even when the release itself is ignored below.
    MoveMouse(position);
    // A release without a press (the press happened outside the window) is not a click.
    if (!(_pending.buttonsHeld & Mask(button)) && !(_pending.buttonsDown & Mask(button))) return;
    _pending.buttonsHeld &= static_cast<uint8_t>(~Mask(button));
    _pending.buttonsUp |= Mask(button);
}

void InputState::ScrollMouse(Vector2 delta) {
    _pending.scroll += delta;
}

void InputState::SetMousePresent(bool present) {
    _pending.mousePresent = present;
}

// Skips fingers that have lifted, so a device number used again at once starts a new touch instead
// of reviving the old one.
InputState::Finger* InputState::FindFinger(int64_t device) {
    for (Finger& finger : _fingers) {
        if (finger.device == device && !finger.endedPending && !finger.ended) return &finger;
    }
    return nullptr;
}

// With ids 0 and 2 taken this returns 1. A lifted finger keeps its id until Advance() has reported
// its end; from then on a new finger may have it, because the next Advance() drops the old entry
// before listing touches.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& finger) {
            return !finger.ended && finger.fingerId == id;
        });
        if (!taken) return id;
    }
}

void InputState::PressFinger(int64_t device, Vector2 position) {
    // A second press from a finger that is still down acts as a move.
    if (Finger* finger = FindFinger(device)) {
        finger->position = position;
        return;
    }
    Finger finger;
    finger.device = device;
    finger.fingerId = FreeFingerId();
    finger.position = position;
    finger.lastFramePosition = position;
    _fingers.push_back(finger);
}

void InputState::MoveFinger(int64_t device, Vector2 position) {
    if (Finger* finger = FindFinger(device)) finger->position = position;
}

void InputState::ReleaseFinger(int64_t device, Vector2 position, bool canceled) {
    if (Finger* finger = FindFinger(device)) {
        finger->position = position;
        // The entry stays in the list, since Advance() still has to report the end.
        finger->endedPending = true;
        finger->canceled = canceled;
    }
}

// Held keys and buttons are reported as released in the next frame, and touching fingers as
// canceled at their last position. The mouse position and presence stay as they were.
void InputState::ReleaseAll() {
    for (KeyCode key : _pending.held) AddOnce(_pending.up, key);
    _pending.held.clear();
    _pending.buttonsUp |= _pending.buttonsHeld;
    _pending.buttonsHeld = 0;
    for (Finger& finger : _fingers) {
        if (!finger.endedPending && !finger.ended) {
            finger.endedPending = true;
            finger.canceled = true;
        }
    }
}

// Unlike ReleaseAll(), this reports no releases: keys and fingers simply vanish.
void InputState::Clear() {
    _pending = {};
    _current = {};
    _fingers.clear();
    _touches.clear();
}

void InputState::Advance() {
    // A copy, not a move, because what is held must remain in the pending state for later frames.
    _current = _pending;
    _pending.down.clear();
    _pending.up.clear();
    _pending.text.clear();
    _pending.buttonsDown = 0;
    _pending.buttonsUp = 0;
    _pending.scroll = {};

    // These were reported as ended by the previous call. They must go before the loop, or their
    // end would be reported again.
    std::erase_if(_fingers, [](const Finger& finger) { return finger.ended; });
    _touches.clear();
    for (Finger& finger : _fingers) {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        if (finger.beganPending) {
            // A finger that came and went between two frames still shows as
            // began in one frame and ended in the next, so no tap is lost.
            finger.beganPending = false;
            touch.phase = TouchPhase::Began;
        } else if (finger.endedPending) {
            finger.ended = true;
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            // For a finger at (10, 10) last frame and (13, 10) now, the delta is (3, 0). A touch
            // that just began skips this and keeps its default delta.
            touch.deltaPosition = finger.position - finger.lastFramePosition;
        } else {
            touch.deltaPosition = finger.position - finger.lastFramePosition;
            touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Runs for a new touch too, so movement before its first report never shows up in a later
        // delta.
        finger.lastFramePosition = finger.position;
        _touches.push_back(touch);
    }
}

bool InputState::GetKey(KeyCode key) const {
    return Contains(_current.held, key);
}
bool InputState::GetKeyDown(KeyCode key) const {
    return Contains(_current.down, key);
}
bool InputState::GetKeyUp(KeyCode key) const {
    return Contains(_current.up, key);
}
// Fingers don't count, here or in AnyKeyDown().
bool InputState::AnyKey() const {
    return !_current.held.empty() || _current.buttonsHeld != 0;
}
bool InputState::AnyKeyDown() const {
    return !_current.down.empty() || _current.buttonsDown != 0;
}

// The reference points into the touch list, which Advance() and Clear() empty, so copy the touch
// to keep it longer.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw IndexOutOfRangeError("touch index " + std::to_string(index) + " out of range (" +
                                   std::to_string(TouchCount()) + " touches)");
    }
    return _touches[static_cast<size_t>(index)];
}

}  // namespace Engine

#pragma once
// Where the event system reads its pointers: the mouse and the touching
// fingers. The base class reads the device; a replacement overrides what it
// fakes and keeps the rest (a tool that moves the pointer but leaves the
// buttons to the user), or takes over entirely like SimulatedInput:
//   SimulatedInput pointer;
//   EventSystem::Instance()->SetInputSource(&pointer);
//   pointer.PressMouseButton(MouseButton::Left, {100, 200});  // seen by the next frame
#include "engine/input/InputState.h"

namespace Engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Called by the event system at the start of each frame, before it reads.
    virtual void BeginFrame() {}

    virtual Vector2 MousePosition() const;
    virtual bool MousePresent() const;
    virtual bool GetMouseButton(MouseButton button) const;
    virtual bool GetMouseButtonDown(MouseButton button) const;
    virtual bool GetMouseButtonUp(MouseButton button) const;
    virtual Vector2 MouseScrollDelta() const;
    virtual int TouchCount() const;
    virtual Touch GetTouch(int index) const;

    // The device itself, shared by everyone who reads it.
    static InputSource& DeviceSource();
};

// Pointers driven by calls instead of a device: feed it between frames (its
// events become a frame's when the event system begins that frame). Its mouse
// is present from the first move or press.
class SimulatedInput : public InputSource {
public:
    void BeginFrame() override { _state.Advance(); }

    void MoveMouse(Vector2 position) { _state.MoveMouse(position); }
    void PressMouseButton(MouseButton button, Vector2 position) { _state.PressMouseButton(button, position); }
    void ReleaseMouseButton(MouseButton button, Vector2 position) {
        _state.ReleaseMouseButton(button, position);
    }
    void SetMousePresent(bool present) { _state.SetMousePresent(present); }
    void PressFinger(int64_t device, Vector2 position) { _state.PressFinger(device, position); }
    void MoveFinger(int64_t device, Vector2 position) { _state.MoveFinger(device, position); }
    void ReleaseFinger(int64_t device, Vector2 position, bool canceled = false) {
        _state.ReleaseFinger(device, position, canceled);
    }
    void ScrollMouse(Vector2 delta) { _state.ScrollMouse(delta); }

    Vector2 MousePosition() const override { return _state.MousePosition(); }
    bool MousePresent() const override { return _state.MousePresent(); }
    bool GetMouseButton(MouseButton button) const override { return _state.GetMouseButton(button); }
    bool GetMouseButtonDown(MouseButton button) const override { return _state.GetMouseButtonDown(button); }
    bool GetMouseButtonUp(MouseButton button) const override { return _state.GetMouseButtonUp(button); }
    Vector2 MouseScrollDelta() const override { return _state.MouseScrollDelta(); }
    int TouchCount() const override { return _state.TouchCount(); }
    Touch GetTouch(int index) const override { return _state.GetTouch(index); }

private:
    InputState _state;
};

}  // namespace Engine

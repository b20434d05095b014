/*
 * Forwards each pointer query to the static Input class, so a subclass that overrides some methods
 * still gets the device's answers from the rest. Nothing is stored here.
 */
#include "engine/input/InputSource.h"

#include "engine/input/Input.h"

namespace Engine {

Vector2 InputSource::MousePosition() const {
    return Input::MousePosition();
}
bool InputSource::MousePresent() const {
    return Input::MousePresent();
}
bool InputSource::GetMouseButton(MouseButton button) const {
    return Input::GetMouseButton(button);
}
bool InputSource::GetMouseButtonDown(MouseButton button) const {
    return Input::GetMouseButtonDown(button);
}
bool InputSource::GetMouseButtonUp(MouseButton button) const {
    return Input::GetMouseButtonUp(button);
}
Vector2 InputSource::MouseScrollDelta() const {
    return Input::MouseScrollDelta();
}
int InputSource::TouchCount() const {
    return Input::TouchCount();
}
Touch InputSource::GetTouch(int index) const {
    return Input::GetTouch(index);
}

// Built on the first call and kept until the program ends, so callers share one object and must
// not delete it.
InputSource& InputSource::DeviceSource() {
    static InputSource device;
    return device;
}

}  // namespace Engine

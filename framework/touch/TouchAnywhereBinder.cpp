/*
 * Polls the input sources once per update and publishes the combined result as one observable
 * flag.
 */
#include "framework/touch/TouchAnywhereBinder.h"

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"

namespace Framework::Touch {

void TouchAnywhereBinder::DescribeFields(Engine::Fields<TouchAnywhereBinder>&) {}

TouchAnywhereBinder::TouchAnywhereBinder() {
    AddObservable("_isPressed", _isPressed, false);
}

void TouchAnywhereBinder::Update() {
    ExtendedStandaloneInputModule* module = ExtendedStandaloneInputModule::Instance();
    Engine::InputSource& input = ExtendedStandaloneInputModule::Input();
    // Both the engine's input and the module's input source are asked, because the latter can be
    // replaced. The module itself may be absent, hence the null test before PointerDown.
    bool pressed = Engine::Input::TouchCount() > 0 || Engine::Input::AnyKey() || input.TouchCount() > 0 ||
                   input.GetMouseButton(Engine::MouseButton::Left) || (module && module->PointerDown());
    _isPressed->Set(pressed);
}

}  // namespace Framework::Touch

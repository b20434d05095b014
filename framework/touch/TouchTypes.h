#pragma once
// Registers the touch and input components with the engine's type registry.

namespace Framework::Touch {

void RegisterTouchTypes();

}  // namespace Framework::Touch

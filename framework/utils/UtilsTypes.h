#pragma once
// Registers the helper components of framework/utils with the engine's type registry.
namespace Framework::Utils {

void RegisterUtilsTypes();

}  // namespace Framework::Utils

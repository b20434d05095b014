#pragma once
// Registers the world renderers and particle records by name, so content can
// name them; called once at start-up with the other modules' lists.
namespace Engine {
void RegisterEffectsTypes();
}

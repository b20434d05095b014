#pragma once
// Registers every engine type that content can name (components, assets,
// records), once at start-up. Each engine module adds its own here.
namespace Engine {
void RegisterEngineTypes();
}

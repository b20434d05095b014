#pragma once
// Registers the level types (the level scene, items and drag and drop, the
// sorting level and the helpers level content uses) with the engine.
namespace Game::Levels {

void RegisterLevelsTypes();

}  // namespace Game::Levels

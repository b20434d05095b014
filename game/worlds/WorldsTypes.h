#pragma once
// Registers the catalogue's components that content can name.
namespace Game::Worlds {
void RegisterWorldsTypes();
}

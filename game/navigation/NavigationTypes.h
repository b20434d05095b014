#pragma once
// Registers the navigation's components that content can name.
namespace Game::Navigation {
void RegisterNavigationTypes();
}

#include "game/navigation/NavigationTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/navigation/LevelVM.h"
#include "game/navigation/NavigationVM.h"

namespace Game::Navigation {

void RegisterNavigationTypes() {
    Engine::RegisterComponent<NavigationVM>();
    Engine::RegisterComponent<LevelVM>();
}

}  // namespace Game::Navigation

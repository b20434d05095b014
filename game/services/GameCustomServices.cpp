#include "game/services/GameCustomServices.h"

namespace Game::Services {

// No game service exists yet; each joins here, in its place in the order, as it is built.
void GameCustomServices::Init() {}

}  // namespace Game::Services

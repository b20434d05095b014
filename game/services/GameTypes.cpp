#include "game/services/GameTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/services/GameCustomServices.h"

namespace Game {

void RegisterGameTypes() {
    Engine::RegisterComponent<Services::GameCustomServices>();
}

}  // namespace Game

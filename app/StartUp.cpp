/*
 * Registers the framework's, the game's and the samples' types, in that order, leaving the
 * application itself untouched.
 */
#include "app/StartUp.h"

#include "app/SampleComponents.h"
#include "engine/app/Application.h"
#include "framework/app/FrameworkTypes.h"
#include "game/services/GameTypes.h"

namespace App {

void SetUp(Engine::Application&) {
    Framework::RegisterFrameworkTypes();
    Game::RegisterGameTypes();
    RegisterSampleTypes();
}

}  // namespace App

#pragma once
// The game's own service registrations, run by Main right after the
// framework's services (analytics, rate-us, music volume, default language and
// the asset variant join as those services are built).
#include "framework/app/CustomServices.h"

namespace Game::Services {

class GameCustomServices : public Framework::CustomServices {
    ENGINE_TYPE(GameCustomServices, Framework::CustomServices)
public:
    void Init() override;
};

}  // namespace Game::Services

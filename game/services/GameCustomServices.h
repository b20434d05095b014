#pragma once
// The game's own service registrations, run by Main right after the
// framework's services (analytics, rate-us, music volume, default language and
// the asset variant join as those services are built).
#include <string>

#include "framework/app/CustomServices.h"

namespace Game::Services {

class GameCustomServices : public Framework::CustomServices {
    ENGINE_TYPE(GameCustomServices, Framework::CustomServices)
public:
    // Full music volume for the whole run.
    static constexpr float MUSIC_VOLUME = 0.25f;

    void Init() override;

    // The analytics user id read at start-up.
    const std::string& AnalyticsUserId() const { return _analyticsUserId; }

private:
    std::string _analyticsUserId;
};

}  // namespace Game::Services

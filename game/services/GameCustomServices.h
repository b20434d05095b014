#pragma once
// The game's own service registrations, run by Main right after the
// framework's services: analytics, the music volume, the language (the
// device's on the first start, then the stored one) and the asset variant that
// follows it (rate-us joins when it is built).
#include <string>

#include "framework/app/CustomServices.h"

namespace Game::Services {

class GameCustomServices : public Framework::CustomServices {
    ENGINE_TYPE(GameCustomServices, Framework::CustomServices)
public:
    // Full music volume for the whole run.
    static constexpr float MUSIC_VOLUME = 0.25f;
    // The variant key bundles are authored with; it maps to the chosen language.
    static constexpr const char* ENGLISH_VARIANT = "en";

    // "es" on a device set to Spanish, else "en".
    static std::string DefaultLanguage();

    void Init() override;

    // The analytics user id read at start-up.
    const std::string& AnalyticsUserId() const { return _analyticsUserId; }

private:
    std::string _analyticsUserId;
};

}  // namespace Game::Services

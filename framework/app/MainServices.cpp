#include "framework/app/MainServices.h"

#include "framework/assets/AssetService.h"
#include "framework/audio/AudioService.h"
#include "framework/core/IMain.h"
#include "framework/core/Locator.h"
#include "framework/core/Settings.h"
#include "framework/text/LocalizationService.h"

namespace Framework {

void MainServices::Init(Settings* settings, IMain* main) {
    // The start-up component and the settings asset belong to the scene and the
    // content; the locator only refers to them.
    Locator::Register<IMain>(main);
    Locator::Register<Settings>(settings);
    // The remote caller takes the third place; the asset service, the fourth.
    static const Settings defaults;
    Locator::Register<Assets::IAssetService>(
        std::make_shared<Assets::AssetService>(settings ? *settings : defaults, main->Behaviour()));
    Locator::Register<Audio::IAudioService>(std::make_shared<Audio::AudioService>());
    Locator::Register<Text::ILocalizationService>(std::make_shared<Text::LocalizationService>());
}

}  // namespace Framework

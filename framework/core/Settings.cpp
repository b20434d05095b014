/*
 * Binds the settings' fields to their stored names and computes the values that depend on the
 * running environment or on several fields. The console, logger and bundle-bypass getters each
 * combine a stored flag with a Device query, so a stored true is not enough by itself. The two
 * presets overwrite flags only; addresses and version keep their values.
 */
#include "framework/core/Settings.h"

#include "engine/core/Text.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Device.h"

namespace Framework {

void Settings::DescribeFields(Engine::Fields<Settings>& fields) {
    fields.Add<&Settings::_gameName>("_gameName")
        .Add<&Settings::_gameConsoleActive>("_gameConsoleActive")
        .Add<&Settings::_loggerEnabled>("_loggerEnabled")
        .Add<&Settings::_developmentBuild>("_developmentBuild")
        .Add<&Settings::_version>("_version")
        .Add<&Settings::_versionCode>("_versionCode")
        .Add<&Settings::_isLocal>("_isLocal")
        .Add<&Settings::_mockServer>("_mockServer")
        .Add<&Settings::_remoteServerUrl>("_remoteServerUrl")
        .Add<&Settings::_localServerUrl>("_localServerUrl")
        .Add<&Settings::_remoteAssetsUrl>("_remoteAssetsUrl")
        .Add<&Settings::_localAssetUrl>("_localAssetUrl")
        .Add<&Settings::_simulatedLocalLatency>("_simulatedLocalLatency")
        .Add<&Settings::_bypassAssetBundles>("_bypassAssetBundles")
        .Add<&Settings::_allInStreamingAssets>("_allInStreamingAssets")
        .Add<&Settings::_assetBundlesInStreamingAssets>("_assetBundlesInStreamingAssets");
}

bool Settings::GameConsoleActive() const {
    return Engine::Device::IsDevelopmentBuild() && _gameConsoleActive;
}

bool Settings::LoggerEnabled() const {
    return Engine::Device::IsDevelopmentBuild() && _loggerEnabled;
}

std::string Settings::VersionString() const {
    return Engine::Text::FormatComposite(
        "{0}.{1}.{2}", {Engine::Text::GeneralNumber(_version.x), Engine::Text::GeneralNumber(_version.y),
                        Engine::Text::GeneralNumber(_version.z)});
}

std::string Settings::AssetsUrl() const {
    if (!_isLocal) return _remoteAssetsUrl;
    return FILE_STRING + Engine::DataPaths::ApplicationDataPath().string() + _localAssetUrl;
}

bool Settings::BypassAssetBundles() const {
    return Engine::Device::IsInsideAuthoringTool() && _bypassAssetBundles;
}

// Leaves `_developmentBuild` as it stands, unlike the live preset.
void Settings::SetLocalParameters() {
    _bypassAssetBundles = true;
    _isLocal = true;
    _gameConsoleActive = true;
    _loggerEnabled = true;
}

void Settings::SetLiveParameters() {
    _bypassAssetBundles = false;
    _isLocal = false;
    _gameConsoleActive = false;
    _loggerEnabled = false;
    _developmentBuild = false;
}

}  // namespace Framework

#include "framework/core/Settings.h"

#include "engine/core/Text.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Device.h"

namespace Framework {

void Settings::DescribeFields(Engine::Fields<Settings>& fields) {
    fields.Add("_gameName", &Settings::_gameName)
        .Add("_gameConsoleActive", &Settings::_gameConsoleActive)
        .Add("_loggerEnabled", &Settings::_loggerEnabled)
        .Add("_developmentBuild", &Settings::_developmentBuild)
        .Add("_version", &Settings::_version)
        .Add("_versionCode", &Settings::_versionCode)
        .Add("_isLocal", &Settings::_isLocal)
        .Add("_mockServer", &Settings::_mockServer)
        .Add("_remoteServerUrl", &Settings::_remoteServerUrl)
        .Add("_localServerUrl", &Settings::_localServerUrl)
        .Add("_remoteAssetsUrl", &Settings::_remoteAssetsUrl)
        .Add("_localAssetUrl", &Settings::_localAssetUrl)
        .Add("_simulatedLocalLatency", &Settings::_simulatedLocalLatency)
        .Add("_bypassAssetBundles", &Settings::_bypassAssetBundles)
        .Add("_allInStreamingAssets", &Settings::_allInStreamingAssets)
        .Add("_assetBundlesInStreamingAssets", &Settings::_assetBundlesInStreamingAssets);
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

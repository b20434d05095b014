#pragma once
// The build and run-time settings, a data asset authored with the content:
// game name, console and logging switches, version, server and content
// addresses, and which bundles ship in the package. In a release build the
// console and full logging are off whatever is stored.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"

namespace Framework {

class Settings : public Engine::DataAsset {
    ENGINE_TYPE(Settings, Engine::DataAsset)
public:
    static constexpr const char* FILE_STRING = "file://";

    static void DescribeFields(Engine::Fields<Settings>& fields);

    const std::string& GameName() const { return _gameName; }
    bool GameConsoleActive() const;
    bool LoggerEnabled() const;
    bool DevelopmentBuild() const { return _developmentBuild; }
    Engine::Vector3 Version() const { return _version; }
    // "{0}.{1}.{2}" of the three parts in general number format: 1.4.12, 2.0.5.0.
    std::string VersionString() const;
    int VersionCode() const { return _versionCode; }
    bool IsLocal() const { return _isLocal; }
    bool MockServer() const { return _mockServer; }
    const std::string& ServerUrl() const { return _isLocal ? _localServerUrl : _remoteServerUrl; }
    // Local content: "file://" + the application data folder + the local path.
    std::string AssetsUrl() const;
    Engine::Vector2 SimulatedLocalLatency() const { return _simulatedLocalLatency; }
    // Only ever true inside an authoring environment, which this program never is.
    bool BypassAssetBundles() const;
    bool AllInStreamingAssets() const { return _allInStreamingAssets; }
    const std::vector<std::string>& AssetBundlesInStreamingAssets() const {
        return _assetBundlesInStreamingAssets;
    }

    // Presets for preparing a build; nothing calls them at run time.
    void SetLocalParameters();
    void SetLiveParameters();

    std::string _gameName;
    bool _gameConsoleActive = true;
    bool _loggerEnabled = true;
    bool _developmentBuild = true;
    Engine::Vector3 _version{1, 0, 0};
    int _versionCode = 1;
    bool _isLocal = false;
    bool _mockServer = false;
    std::string _remoteServerUrl;
    std::string _localServerUrl;
    std::string _remoteAssetsUrl;
    std::string _localAssetUrl;
    Engine::Vector2 _simulatedLocalLatency;
    bool _bypassAssetBundles = false;
    bool _allInStreamingAssets = true;
    std::vector<std::string> _assetBundlesInStreamingAssets;
};

}  // namespace Framework

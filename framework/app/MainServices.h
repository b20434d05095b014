#pragma once
// Registers the framework's services in the service locator, in the fixed
// order later constructors rely on: IMain, Settings, then the remote caller,
// asset, audio, localization and popup-stack services.
namespace Framework {

class IMain;
class Settings;

class MainServices {
public:
    MainServices() = delete;
    static void Init(Settings* settings, IMain* main);
};

}  // namespace Framework

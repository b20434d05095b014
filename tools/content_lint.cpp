// content_lint SHARE [--platform NAME]
// Checks the built content below SHARE (e.g. build/share/planets) with every
// type of the engine, the framework, the game and the samples registered. One
// line a problem on standard output; exits 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/SampleComponents.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/assets/AssetSourceBinderCheck.h"
#include "framework/mvvm/ObserverCheck.h"
#include "framework/text/LocalizationCheck.h"
#include "game/services/GameTypes.h"
#include "tools/lint/ContentLint.h"

int main(int argc, char** argv) {
    std::string share;
    std::string platform = "Linux";
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--platform" && i + 1 < argc) {
            platform = argv[++i];
        } else if (share.empty()) {
            share = argv[i];
        } else {
            share.clear();
            break;
        }
    }
    if (share.empty()) {
        std::fprintf(stderr, "usage: content_lint SHARE [--platform NAME]\n");
        return 2;
    }
    Engine::RegisterEngineTypes();
    Framework::RegisterFrameworkTypes();
    Game::RegisterGameTypes();
    App::RegisterSampleTypes();
    // Scenes name sounds of the bundles, which decode only into an open mixer.
    Engine::AudioDeviceOptions audio;
    audio.driver = "dummy";
    Engine::AudioDevice device(audio);
    Tools::ContentLint lint(share, platform);
    std::vector<std::string> dictionaryProblems;
    const Framework::Text::ShippedDictionaries dictionaries = Framework::Text::ReadShippedDictionaries(
        std::filesystem::path(share) / "Localization", dictionaryProblems);
    lint.AddTemplateCheck([&dictionaries](const Engine::SceneTemplate& loaded, const std::string& source,
                                          std::vector<std::string>& problems) {
        std::vector<std::string> found = Framework::Mvvm::CheckObserverNames(loaded, source);
        problems.insert(problems.end(), found.begin(), found.end());
        found = Framework::Text::CheckLocalizationKeys(loaded, source, dictionaries);
        problems.insert(problems.end(), found.begin(), found.end());
        found = Framework::Assets::CheckAssetSourceBinders(loaded, source);
        problems.insert(problems.end(), found.begin(), found.end());
    });
    std::vector<std::string> problems = lint.Run();
    problems.insert(problems.begin(), dictionaryProblems.begin(), dictionaryProblems.end());
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) std::fprintf(stderr, "content_lint: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}

#pragma once
// Checks a built content tree the way the program will read it: the scenes and
// prefabs of the application data folder, then every bundle the manifest bundle
// lists, checked against its manifest entry and with every template and data
// asset loaded through the runtime's resolver (types must be registered first).
// Each problem is one line naming the file, and where the content reader knows
// them, the node path and the field. Every bundle of the English variant
// ("voices/world0.en") needs its Spanish twin ("voices/world0.es") with the
// same asset names, since the asset service fetches the twin instead while
// Spanish is chosen and the content names only the English one.
//   ContentLint lint(shareFolder);
//   for (const std::string& line : lint.Run()) std::puts(line.c_str());
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Bundle;
class SceneTemplate;
}  // namespace Engine

namespace Tools {

class ContentLint {
public:
    using TemplateCheck = std::function<void(const Engine::SceneTemplate&, const std::string& source,
                                             std::vector<std::string>& problems)>;

    explicit ContentLint(std::filesystem::path shareFolder, std::string platform = "Linux");

    // Runs on every template that loaded, for checks of the layers above the
    // engine (an observer naming what its component does not publish).
    void AddTemplateCheck(TemplateCheck check) { _checks.push_back(std::move(check)); }

    // The problems found; empty when the content is sound.
    std::vector<std::string> Run();

    static constexpr const char* ENGLISH_VARIANT = "en";
    static constexpr const char* SPANISH_VARIANT = "es";

private:
    void CheckTemplate(const Engine::SceneTemplate& loaded, const std::string& source,
                       std::vector<std::string>& problems);
    static void CheckTwins(const std::vector<std::unique_ptr<Engine::Bundle>>& bundles,
                           std::vector<std::string>& problems);

    std::filesystem::path _share;
    std::string _platform;
    std::vector<TemplateCheck> _checks;
};

}  // namespace Tools

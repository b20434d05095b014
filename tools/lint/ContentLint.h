#pragma once
// Checks a built content tree the way the program will read it: the scenes and
// prefabs of the application data folder, then every bundle the manifest bundle
// lists, checked against its manifest entry and with every template and data
// asset loaded through the runtime's resolver (types must be registered first).
// Each problem is one line naming the file, and where the content reader knows
// them, the node path and the field.
//   ContentLint lint(shareFolder);
//   for (const std::string& line : lint.Run()) std::puts(line.c_str());
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneTemplate;
}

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

private:
    void CheckTemplate(const Engine::SceneTemplate& loaded, const std::string& source,
                       std::vector<std::string>& problems);

    std::filesystem::path _share;
    std::string _platform;
    std::vector<TemplateCheck> _checks;
};

}  // namespace Tools

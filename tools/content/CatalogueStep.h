#pragma once
// The content builder's level step: the catalogue of worlds and levels
// (content/worlds/catalogue.json) becomes one bundle folder a level, written
// into the build tree, never kept by hand:
//   {"kinds": {"sort": {"icon": "shared/kinds:sort.png"}, ...},
//    "standIn": {"back": "shared/icons:back.png", "finish": "shared/icons:star.png", "click": "..."},
//    "worlds": [{"id": 0, "theme": "garden", "colours": {"ground": "#a9dc7f", ...},
//                "music": {"map": "world0_map", "level": "world0_level"},
//                "levels": ["sort", "gift", ...]}, ...]}
//     -> <folder>/worlds/0/level0/Level.prefab ... <folder>/worlds/3/level8/Level.prefab
// A level listed by its kind alone is a stand-in: the world's ground colour,
// the kind's icon, a "Back" button ("_back") and a finish button
// ("_setCurrentAreaFinished"), both of a NavigationVM on the root. A level
// listed as {"kind": ..., "template": "sorting", "values": {...}} is made from
// the template "levels/sorting.prefab" beside the catalogue (LevelTemplates).
// The catalogue must hold every world of the game with all its levels, each
// of a kind it lists; anything else stops the build before a file is written.
//   builder.AddStep(std::make_unique<Tools::CatalogueStep>(catalogueFile, buildDir / "catalogue-bundles"));
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/content/ContentStep.h"
#include "tools/content/LevelTemplates.h"

namespace Tools {

class CatalogueStep : public IContentStep {
public:
    // The game's fixed catalogue: worlds 0 to 3, levels 0 to 8 in each.
    static constexpr int WORLD_COUNT = 4;
    static constexpr int LEVEL_COUNT = 9;
    static constexpr const char* LEVEL_BUNDLE = "worlds/{0}/level{1}";
    static constexpr const char* LEVEL_ASSET = "Level.prefab";
    // The level templates' folder, beside the catalogue file.
    static constexpr const char* TEMPLATE_FOLDER = "levels";

    CatalogueStep(std::filesystem::path catalogueFile, std::filesystem::path folder);

    std::string Name() const override { return "catalogue"; }
    // The level folders' templates are plain sources; the copy step takes them.
    bool Claims(const ContentSource&) const override { return false; }
    std::string Fingerprint() const override { return "catalogue 1"; }
    std::string Run(const ContentSource&, std::vector<ContentEntry>&) override { return "claims no sources"; }

    std::filesystem::path GeneratedFolder() const override { return _folder; }
    std::string MakeBundleSources() override;

    // The files the catalogue's text makes, by path below the folder
    // ("worlds/0/level3/Level.prefab"), the levels of templates from
    // `templates`; what is wrong with it instead.
    struct Made {
        std::map<std::string, std::string> files;
        std::string error;
    };
    static Made MakeSources(const std::string& catalogueText, const std::string& catalogueName,
                            LevelTemplates& templates);

private:
    std::filesystem::path _catalogueFile;
    std::filesystem::path _folder;
};

}  // namespace Tools

#pragma once
// The content builder's picture step: a picture list in a bundle folder
// ("x.pictures", a JSON document) becomes the listed pictures, made beforehand
// by PictureBuilder into a folder of the build tree, as entries of the bundle:
//   content/bundles/shared/icons/icons.pictures   {"pictures": ["icons/cloud", "planets/ringed_garden"]}
//     -> entries "cloud.png", "ringed_garden.png"
// The step's fingerprint covers the bytes of every picture made, so a bundle
// rebuilds when one of its pictures changed and keeps its hash otherwise.
//   builder.AddStep(std::make_unique<Tools::Pictures::PictureBundleStep>(picturesFolder));
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/ContentStep.h"

namespace Tools::Pictures {

class PictureBundleStep : public IContentStep {
public:
    static constexpr const char* LIST_EXTENSION = ".pictures";

    explicit PictureBundleStep(std::filesystem::path picturesFolder);

    std::string Name() const override { return "pictures"; }
    bool Claims(const ContentSource& source) const override;
    std::string Fingerprint() const override;
    std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) override;

private:
    std::filesystem::path _picturesFolder;
    mutable std::optional<std::string> _fingerprint;
};

}  // namespace Tools::Pictures

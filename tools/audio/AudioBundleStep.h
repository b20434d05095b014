#pragma once
// The content builder's audio step: a clip list in a bundle folder ("x.audio",
// a JSON document) becomes the listed clips, made beforehand by
// AudioClipBuilder into a folder of the build tree, as entries of the bundle:
//   content/bundles/shared/audio/effects.audio   {"clips": ["sounds/click", "sounds/pop"]}
//     -> entries "click.ogg", "pop.ogg"
// The step's fingerprint covers the bytes of every clip made, so a bundle
// rebuilds when one of its sounds changed and keeps its hash otherwise.
//   Tools::Audio::AudioBundleStep step(clipsFolder);
//   builder.AddStep(std::make_unique<Tools::Audio::AudioBundleStep>(clipsFolder));
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/ContentStep.h"

namespace Tools::Audio {

class AudioBundleStep : public IContentStep {
public:
    static constexpr const char* LIST_EXTENSION = ".audio";

    explicit AudioBundleStep(std::filesystem::path clipsFolder);

    std::string Name() const override { return "audio"; }
    bool Claims(const ContentSource& source) const override;
    std::string Fingerprint() const override;
    std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) override;

private:
    std::filesystem::path _clipsFolder;
    mutable std::optional<std::string> _fingerprint;
};

}  // namespace Tools::Audio

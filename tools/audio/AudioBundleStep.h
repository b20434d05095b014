#pragma once
// The content builder's audio step: a clip list in a bundle folder ("x.audio",
// a JSON document) becomes the listed clips, made beforehand by
// AudioClipBuilder into a folder of the build tree, as entries of the bundle:
//   content/bundles/shared/audio/effects.audio   {"clips": ["sounds/click", "sounds/pop"]}
//     -> entries "click.ogg", "pop.ogg"
// A clip may be given the entry name it takes in the bundle, so that bundles
// of one layout (the voices of each language) share their names:
//   content/bundles/voices/world0.es/voices.audio
//     {"clips": [{"clip": "voices/es_gato", "name": "level5_word0"}]}  -> entry "level5_word0.ogg"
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

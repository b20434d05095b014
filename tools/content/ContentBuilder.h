#pragma once
// Builds the content bundles: every folder below the source folder that holds
// files is one bundle, named by its path ("samples/gallery"), holding every file
// below it. Each becomes one deterministic archive in the output folder, and the
// manifest bundle (named after the platform) lists every bundle's hash, CRC,
// size and full dependency list. Dependencies come from the templates' and data
// assets' {"asset": "bundle/name:asset"} references; a cycle, a reference to
// nothing, a name outside [a-z0-9._/-] or variants ("x.en", "x.es") with
// different entries stop the build before anything is written.
//   ContentBuilder builder({.sourceFolder = "content/bundles", .outputFolder = out});
//   ContentBuildReport report = builder.Build();
// Steps that make bundle folders of their own (IContentStep::GeneratedFolder)
// write them first; a bundle name made twice stops the build.
// Incremental: a bundle whose sources and steps did not change is not rebuilt,
// and no file whose bytes would stay the same is written again.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/content/ContentStep.h"

namespace Tools {

struct ContentBuildOptions {
    std::filesystem::path sourceFolder;
    std::filesystem::path outputFolder;
    // What the last build made; empty: "<output folder>.state.json".
    std::filesystem::path stateFile;
    std::string platform = "Linux";
};

struct ContentBuildReport {
    bool ok = false;
    std::string error;
    int built = 0;      // bundles (and the manifest bundle) written this time
    int unchanged = 0;  // bundles left as they were
};

class ContentBuilder {
public:
    explicit ContentBuilder(ContentBuildOptions options);
    ~ContentBuilder();

    // Steps are offered sources in the order they were added, before the copy step.
    void AddStep(std::unique_ptr<IContentStep> step);

    // One line a bundle: "[content] 3/12 samples/gallery built, 412 KB" or "... unchanged".
    std::function<void(const std::string&)> onProgress;

    ContentBuildReport Build();

private:
    IContentStep& StepFor(const ContentSource& source);

    ContentBuildOptions _options;
    std::vector<std::unique_ptr<IContentStep>> _steps;
};

}  // namespace Tools

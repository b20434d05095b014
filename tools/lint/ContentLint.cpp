/*
 * Gathers the problems of a content tree as lines of text instead of stopping at the first one.
 * Run reads, checks and opens each bundle of the manifest and adds it to one resolver; only then
 * does it parse the loose scenes and prefabs, compare the language twins and load the bundles'
 * assets, so that references can find the bundle they name. Templates from both sources pass
 * through CheckTemplate to the registered callbacks, which must be added before Run. A bundle that
 * fails to open is reported and left out of the later steps.
 */
#include "tools/lint/ContentLint.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleAssetResolver.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
#include "engine/serialize/SceneTemplate.h"

namespace Tools {

namespace fs = std::filesystem;
using Engine::FileSystem;

namespace {

// "voices/world0.en" -> "voices/world0" when the variant is "en"; a last
// segment without exactly one dot is no variant.
std::optional<std::string> VariantBase(const std::string& name, std::string_view variant) {
    const size_t slash = name.rfind('/');
    // Only the last segment counts, so a dot in a folder name is no variant. For
    // "voices/world0.en" this is "world0.en", whose one dot is at 6 with "en" after it.
    const std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = last.find('.');
    if (dot == std::string_view::npos || last.find('.', dot + 1) != std::string_view::npos ||
        last.substr(dot + 1) != variant) {
        return std::nullopt;
    }
    // Drops the variant and its dot: 16 characters less 2 less 1 leaves the 13 of "voices/world0".
    return name.substr(0, name.size() - variant.size() - 1);
}

}  // namespace

ContentLint::ContentLint(fs::path shareFolder, std::string platform)
    : _share(std::move(shareFolder)), _platform(std::move(platform)) {}

void ContentLint::CheckTemplate(const Engine::SceneTemplate& loaded, const std::string& source,
                                std::vector<std::string>& problems) {
    for (const TemplateCheck& check : _checks) check(loaded, source, problems);
}

std::vector<std::string> ContentLint::Run() {
    std::vector<std::string> problems;

    // The bundles, as the manifest lists them; their problems are listed
    // after those of the scenes.
    std::vector<std::string> opening;
    // The manifest bundle is named after the platform, like its folder: for "Linux" it is
    // AssetBundles/Linux/Linux.
    const fs::path base = _share / "AssetBundles" / _platform;
    std::string why;
    auto manifestBundle = Engine::Bundle::OpenFile(base / _platform, _platform);
    std::optional<Engine::BundleManifest> manifest;
    if (manifestBundle) {
        Engine::Result<Engine::BundleManifest> read = Engine::BundleManifest::FromBundle(**manifestBundle);
        if (read) {
            manifest = std::move(*read);
        } else {
            why = read.Error();
        }
    } else {
        why = manifestBundle.Error();
    }
    if (!manifest) opening.push_back(fmt::format("AssetBundles/{}/{}: {}", _platform, _platform, why));
    Engine::BundleAssetResolver resolver;
    std::vector<std::unique_ptr<Engine::Bundle>> bundles;
    // Stands in for the entries when the manifest could not be read, so the loop runs zero times
    // and the scenes and prefabs are still checked.
    const std::vector<Engine::BundleManifestEntry> none;
    for (const Engine::BundleManifestEntry& entry : manifest ? manifest->Entries() : none) {
        const std::string file = "AssetBundles/" + _platform + "/" + entry.name;
        auto bytes = FileSystem::ReadAllBytes(base / entry.name);
        if (!bytes) {
            opening.push_back(fmt::format("{}: {}", file, bytes.Error()));
            continue;
        }
        // This has to come before OpenBytes, which is handed the bytes by move. An empty string
        // means that the bytes match the entry.
        if (std::string mismatch = Engine::BundleManifest::Check(entry, *bytes); !mismatch.empty()) {
            opening.push_back(fmt::format("{}: differs from its manifest entry: {}", file, mismatch));
            continue;
        }
        auto bundle = Engine::Bundle::OpenBytes(std::move(*bytes), entry.name);
        if (!bundle) {
            opening.push_back(fmt::format("{}: {}", file, bundle.Error()));
            continue;
        }
        resolver.Add(**bundle);
        // Moving the pointer does not move the bundle, so the object given to the resolver stays
        // valid for as long as this vector owns it.
        bundles.push_back(std::move(*bundle));
    }
    // Scenes and prefabs that ship as files beside the bundles, which may
    // name the bundles' assets.
    for (const char* folder : {"scenes", "prefabs"}) {
        auto isJson = [](const fs::path& path) { return path.extension() == ".json"; };
        for (const fs::path& file : FileSystem::ListFilesRecursive(_share / folder, isJson)) {
            std::string source = file.lexically_relative(_share).generic_string();
            auto text = FileSystem::ReadRegularText(file, Engine::SceneTemplate::MAX_FILE_BYTES);
            if (!text) {
                problems.push_back(source + ": " + text.Error());
                continue;
            }
            // Parse reports bad content by throwing, unlike the calls above that return a result.
            // Catching inside the loop costs only the one file, and the next is still checked.
            try {
                auto loaded = Engine::SceneTemplate::Parse(*text, source, &resolver);
                CheckTemplate(*loaded, source, problems);
            } catch (const Engine::ContentError& error) {
                problems.push_back(error.what());
            }
        }
    }

    problems.insert(problems.end(), opening.begin(), opening.end());
    CheckTwins(bundles, problems);
    // Dependencies are open before anything is loaded, so references across
    // bundles resolve as they will at run time.
    for (const auto& bundle : bundles) {
        for (const std::string& name : bundle->AssetNames()) {
            Engine::BundleEntryKind kind = Engine::BundleEntryKindOf(name);
            // Sounds decode only into an open mixer; their bytes are still checked.
            if (kind == Engine::BundleEntryKind::Sound) {
                if (!bundle->ReadEntry(name, &why))
                    problems.push_back(fmt::format("{}:{}: {}", bundle->Name(), name, why));
                continue;
            }
            Engine::Object* asset = bundle->LoadAsset(name, Engine::Object::StaticType(), &why);
            if (!asset) {
                // Some reasons already start with the bundle's name and a colon; those are kept as
                // they are, so the name is not printed twice.
                problems.push_back(why.rfind(bundle->Name() + ":", 0) == 0
                                       ? why
                                       : fmt::format("{}:{}: {}", bundle->Name(), name, why));
            } else if (auto* loaded = dynamic_cast<Engine::SceneTemplate*>(asset)) {
                CheckTemplate(*loaded, bundle->Name() + ":" + name, problems);
            }
        }
    }
    return problems;
}

void ContentLint::CheckTwins(const std::vector<std::unique_ptr<Engine::Bundle>>& bundles,
                             std::vector<std::string>& problems) {
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& bundle : bundles) {
        std::vector<std::string> assets = bundle->AssetNames();
        // The set_difference calls below need both lists sorted in the same order.
        std::sort(assets.begin(), assets.end());
        names[bundle->Name()] = std::move(assets);
    }
    for (const auto& [name, assets] : names) {
        const std::optional<std::string> base = VariantBase(name, ENGLISH_VARIANT);
        if (!base) continue;
        const std::string twin = *base + "." + SPANISH_VARIANT;
        auto found = names.find(twin);
        // The list holds only bundles that opened, so a Spanish twin that is present but failed to
        // open is reported here as well as under its own error.
        if (found == names.end()) {
            problems.push_back(fmt::format("{}: has no Spanish twin {}", name, twin));
            continue;
        }
        const std::vector<std::string>& twinAssets = found->second;
        std::vector<std::string> missing, extra;
        // With English {a, b} and Spanish {b, c}, missing becomes {a} and extra becomes {c}. Both
        // are reported against the twin.
        std::set_difference(assets.begin(), assets.end(), twinAssets.begin(), twinAssets.end(),
                            std::back_inserter(missing));
        std::set_difference(twinAssets.begin(), twinAssets.end(), assets.begin(), assets.end(),
                            std::back_inserter(extra));
        for (const std::string& asset : missing)
            problems.push_back(fmt::format("{}: lacks {}, which {} holds", twin, asset, name));
        for (const std::string& asset : extra)
            problems.push_back(fmt::format("{}: holds {}, which {} lacks", twin, asset, name));
    }
}

}  // namespace Tools

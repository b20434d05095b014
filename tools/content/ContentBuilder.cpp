#include "tools/content/ContentBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/core/Text.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileSystem.h"
#include "tools/content/CopyStep.h"

namespace Tools {

using Engine::BundleManifest;
using Engine::BundleManifestEntry;
using Engine::FileSystem;
using Json = nlohmann::json;
namespace fs = std::filesystem;

struct ContentBuilder::Bundle {
    std::string name;
    fs::path folder;
    std::string fingerprint;
    std::vector<std::string> entryNames;  // sorted
    // Cross-bundle references: (bundle, asset) pairs, and the entries naming them.
    std::vector<std::array<std::string, 3>> references;  // {bundle, asset, from entry}
    std::vector<std::string> dependencies;               // direct, sorted
    std::optional<std::vector<uint8_t>> archive;         // made this time; none when reused
    BundleManifestEntry manifestEntry;
};

namespace {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string RelativeName(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

bool HasDirectFiles(const fs::path& folder) {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (item.is_regular_file(error)) return true;
    }
    return false;
}

void FindBundleFolders(const fs::path& folder, std::vector<fs::path>& found) {
    if (HasDirectFiles(folder)) {
        found.push_back(folder);
        return;
    }
    std::vector<fs::path> children;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (item.is_directory(error) && !item.is_symlink(error)) children.push_back(item.path());
    }
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) FindBundleFolders(child, found);
}

// Every {"asset": "bundle:asset"} (cross-bundle) and {"asset": "name"} in a document.
void CollectAssetReferences(const Json& value, std::vector<std::string>& references) {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
            references.push_back(value["asset"].get<std::string>());
            return;
        }
        for (const auto& item : value.items()) CollectAssetReferences(item.value(), references);
    } else if (value.is_array()) {
        for (const Json& item : value) CollectAssetReferences(item, references);
    }
}

// "samples/greeting.en" -> "samples/greeting"; names without exactly one dot
// in their last segment are no variants.
std::optional<std::string> VariantBase(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    if (std::count(last.begin(), last.end(), '.') != 1) return std::nullopt;
    return name.substr(0, name.rfind('.'));
}

std::string SizeText(uint64_t bytes) {
    if (bytes < 1024) return fmt::format("{} B", bytes);
    return fmt::format("{} KB", (bytes + 512) / 1024);
}

// Writes only when the bytes differ, so that unchanged outputs keep their time.
bool WriteIfDifferent(const fs::path& path, const std::vector<uint8_t>& bytes) {
    if (auto existing = FileSystem::ReadAllBytes(path); existing && *existing == bytes) return false;
    if (auto made = FileSystem::CreateDirectories(path.parent_path()); !made) throw BuildError(made.error);
    if (auto written = FileSystem::WriteAllBytes(path, bytes); !written) throw BuildError(written.error);
    return true;
}

}  // namespace

ContentBuilder::ContentBuilder(ContentBuildOptions options) : _options(std::move(options)) {
    if (_options.stateFile.empty()) {
        _options.stateFile =
            _options.outputFolder.parent_path() / (_options.outputFolder.filename().string() + ".state.json");
    }
}

ContentBuilder::~ContentBuilder() = default;

void ContentBuilder::AddStep(std::unique_ptr<IContentStep> step) {
    _steps.push_back(std::move(step));
}

IContentStep& ContentBuilder::StepFor(const ContentSource& source) {
    for (const auto& step : _steps) {
        if (step->Claims(source)) return *step;
    }
    static CopyStep copy;
    return copy;
}

ContentBuildReport ContentBuilder::Build() {
    ContentBuildReport report;
    try {
        if (!FileSystem::IsDirectory(_options.sourceFolder)) {
            throw BuildError("no bundle sources at " + _options.sourceFolder.string());
        }
        Json previous = Json::object();
        if (auto text = FileSystem::ReadAllText(_options.stateFile)) {
            Json state = Json::parse(*text, nullptr, false);
            if (state.is_object() && state.value("format", 0) == 1 && state.contains("bundles") &&
                state["bundles"].is_object()) {
                previous = state["bundles"];
            }
        }

        // Discover and fingerprint every bundle; rebuild those whose inputs changed.
        std::vector<fs::path> folders;
        FindBundleFolders(_options.sourceFolder, folders);
        std::vector<Bundle> bundles;
        for (const fs::path& folder : folders) {
            Bundle bundle;
            bundle.folder = folder;
            bundle.name = RelativeName(folder, _options.sourceFolder);
            std::string why;
            if (!Engine::BundleName::IsCanonical(bundle.name, &why)) {
                throw BuildError("bundle folder " + bundle.name + ": " + why);
            }
            if (Engine::Text::EqualsIgnoreCase(bundle.name, _options.platform)) {
                throw BuildError("bundle folder " + bundle.name + ": the manifest bundle has that name");
            }
            std::vector<ContentSource> sources;
            Engine::Md5Hasher fingerprint;
            for (const fs::path& file : FileSystem::ListFilesRecursive(folder)) {
                ContentSource source{file, RelativeName(file, folder)};
                IContentStep& step = StepFor(source);
                auto hash = FileSystem::FileMd5(file, &why);
                if (!hash) throw BuildError(bundle.name + ": " + why);
                std::string line = source.relativeName + "\n" + *hash + "\n" + step.Fingerprint() + "\n";
                fingerprint.Update(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
                sources.push_back(std::move(source));
            }
            bundle.fingerprint = Engine::Crypto::ToHex(fingerprint.Finish());

            const fs::path output = _options.outputFolder / bundle.name;
            const Json* known = previous.contains(bundle.name) ? &previous[bundle.name] : nullptr;
            std::optional<Engine::Hash128> knownHash;
            if (known && known->is_object() && known->value("fingerprint", "") == bundle.fingerprint) {
                knownHash = Engine::Hash128::Parse(known->value("hash", ""));
            }
            auto onDisk = knownHash ? FileSystem::ReadAllBytes(output) : std::nullopt;
            if (knownHash && onDisk && Engine::Hash128::Of(*onDisk) == *knownHash) {
                bundle.manifestEntry = BundleManifestEntry::Describe(bundle.name, *onDisk);
                bundle.entryNames = (*known)["entries"].get<std::vector<std::string>>();
                for (const Json& reference : (*known)["references"]) {
                    bundle.references.push_back(reference.get<std::array<std::string, 3>>());
                }
            } else {
                std::vector<ContentEntry> entries;
                for (const ContentSource& source : sources) {
                    IContentStep& step = StepFor(source);
                    std::string failure = step.Run(source, entries);
                    if (!failure.empty()) {
                        throw BuildError(bundle.name + ": " + source.relativeName + ": " + step.Name() +
                                         ": " + failure);
                    }
                }
                Engine::BundleWriter writer;
                std::set<std::string> names;
                for (const ContentEntry& entry : entries) {
                    if (!Engine::BundleName::IsSafe(entry.name, &why)) {
                        throw BuildError(bundle.name + ": entry " + entry.name + ": " + why);
                    }
                    if (!names.insert(entry.name).second) {
                        throw BuildError(bundle.name + ": two sources make the entry " + entry.name);
                    }
                }
                for (ContentEntry& entry : entries) {
                    Engine::BundleEntryKind kind = Engine::BundleEntryKindOf(entry.name);
                    if (kind == Engine::BundleEntryKind::Template ||
                        kind == Engine::BundleEntryKind::DataAsset) {
                        Json document = Json::parse(entry.bytes, nullptr, false);
                        if (document.is_discarded()) {
                            throw BuildError(bundle.name + ": " + entry.name + ": not a JSON document");
                        }
                        std::set<std::string> local;
                        if (document.is_object() && document.contains("assets") &&
                            document["assets"].is_object()) {
                            for (const auto& item : document["assets"].items()) local.insert(item.key());
                        }
                        std::vector<std::string> references;
                        CollectAssetReferences(document, references);
                        for (const std::string& reference : references) {
                            size_t colon = reference.find(':');
                            if (colon != std::string::npos) {
                                bundle.references.push_back(
                                    {Engine::Text::ToLowerAscii(reference.substr(0, colon)),
                                     reference.substr(colon + 1), entry.name});
                            } else if (!names.contains(reference) && !local.contains(reference)) {
                                throw BuildError(bundle.name + ": " + entry.name + " refers to the asset \"" +
                                                 reference + "\", which the bundle does not hold");
                            }
                        }
                    }
                    writer.Add(entry.name, std::move(entry.bytes));
                }
                bundle.entryNames.assign(names.begin(), names.end());
                bundle.archive = writer.Finish(&why);
                if (!bundle.archive) throw BuildError(bundle.name + ": " + why);
                bundle.manifestEntry = BundleManifestEntry::Describe(bundle.name, *bundle.archive);
            }
            bundles.push_back(std::move(bundle));
        }

        // Cross-bundle references must land, variants must match.
        std::map<std::string, Bundle*> byName;
        for (Bundle& bundle : bundles) byName[bundle.name] = &bundle;
        for (Bundle& bundle : bundles) {
            std::set<std::string> dependencies;
            for (const auto& [target, asset, from] : bundle.references) {
                auto found = byName.find(target);
                if (found == byName.end() || !std::binary_search(found->second->entryNames.begin(),
                                                                 found->second->entryNames.end(), asset)) {
                    throw BuildError(bundle.name + ": " + from + " refers to " + target + ":" + asset +
                                     ", which does not exist");
                }
                if (target != bundle.name) dependencies.insert(target);
            }
            bundle.dependencies.assign(dependencies.begin(), dependencies.end());
        }
        std::map<std::string, const Bundle*> variants;
        for (const Bundle& bundle : bundles) {
            std::optional<std::string> base = VariantBase(bundle.name);
            if (!base) continue;
            auto [other, first] = variants.emplace(*base, &bundle);
            if (!first && other->second->entryNames != bundle.entryNames) {
                throw BuildError("the variants " + other->second->name + " and " + bundle.name +
                                 " do not hold the same entries");
            }
        }

        // Dependencies first: a depth-first walk that meets a bundle in progress found a cycle.
        std::map<std::string, std::vector<std::string>> closures;
        std::vector<std::string> order;
        std::vector<std::string> path;
        std::function<const std::vector<std::string>&(const Bundle&)> visit =
            [&](const Bundle& bundle) -> const std::vector<std::string>& {
            if (auto done = closures.find(bundle.name); done != closures.end()) return done->second;
            if (std::find(path.begin(), path.end(), bundle.name) != path.end()) {
                path.push_back(bundle.name);
                throw BuildError("the bundles depend on each other in a cycle: " +
                                 Engine::Text::Join(path, " -> "));
            }
            path.push_back(bundle.name);
            std::vector<std::string> closure;
            for (const std::string& dependency : bundle.dependencies) {
                for (const std::string& inner : visit(*byName[dependency])) {
                    if (std::find(closure.begin(), closure.end(), inner) == closure.end())
                        closure.push_back(inner);
                }
                if (std::find(closure.begin(), closure.end(), dependency) == closure.end())
                    closure.push_back(dependency);
            }
            path.pop_back();
            order.push_back(bundle.name);
            return closures[bundle.name] = std::move(closure);
        };
        for (const Bundle& bundle : bundles) visit(bundle);

        // Everything checked: write what changed, one line a bundle.
        BundleManifest manifest;
        const size_t total = bundles.size() + 1;
        size_t index = 0;
        Json state = Json::object();
        for (const std::string& name : order) {
            Bundle& bundle = *byName[name];
            bundle.manifestEntry.dependencies = closures[name];
            manifest.Add(bundle.manifestEntry);
            bool written = bundle.archive && WriteIfDifferent(_options.outputFolder / name, *bundle.archive);
            ++index;
            if (written) {
                ++report.built;
            } else {
                ++report.unchanged;
            }
            if (onProgress) {
                onProgress(written ? fmt::format("[content] {}/{} {} built, {}", index, total, name,
                                                 SizeText(bundle.manifestEntry.size))
                                   : fmt::format("[content] {}/{} {} unchanged", index, total, name));
            }
            Json references = Json::array();
            for (const auto& reference : bundle.references) references.push_back(reference);
            state[name] = Json{{"fingerprint", bundle.fingerprint},
                               {"hash", bundle.manifestEntry.hash.ToString()},
                               {"entries", bundle.entryNames},
                               {"references", references}};
        }
        Engine::BundleWriter manifestWriter;
        manifestWriter.AddText(BundleManifest::ASSET_NAME, manifest.ToJson());
        std::string why;
        auto manifestArchive = manifestWriter.Finish(&why);
        if (!manifestArchive) throw BuildError("the manifest: " + why);
        bool written = WriteIfDifferent(_options.outputFolder / _options.platform, *manifestArchive);
        written ? ++report.built : ++report.unchanged;
        if (onProgress) {
            onProgress(written
                           ? fmt::format("[content] {}/{} {} built, {}", total, total, _options.platform,
                                         SizeText(manifestArchive->size()))
                           : fmt::format("[content] {}/{} {} unchanged", total, total, _options.platform));
        }

        // Bundles whose folders are gone leave the output too.
        for (const auto& item : previous.items()) {
            if (!byName.contains(item.key()) && Engine::BundleName::IsSafe(item.key())) {
                FileSystem::DeleteFile(_options.outputFolder / item.key());
            }
        }
        std::string stateText = Json{{"format", 1}, {"bundles", state}}.dump(1) + "\n";
        if (auto existing = FileSystem::ReadAllText(_options.stateFile);
            !existing || *existing != stateText) {
            FileSystem::CreateDirectories(_options.stateFile.parent_path());
            if (auto saved = FileSystem::WriteAllText(_options.stateFile, stateText); !saved)
                throw BuildError(saved.error);
        }
        report.ok = true;
    } catch (const BuildError& error) {
        report.error = error.what();
    } catch (const std::exception& error) {
        report.error = std::string("unexpected: ") + error.what();
    }
    return report;
}

}  // namespace Tools

/*
 * Builds asset bundles from folders of sources, redoing only those whose sources, steps or archive
 * on disk have changed. Build finds the bundle folders, lets PrepareBundle fingerprint each one
 * and either reuse the archive on disk or have MakeArchive run the steps, and then has LinkBundles
 * check what the bundles ask of each other. Only after that are archives written, followed by the
 * manifest, the removal of old bundles and the state file. The BuiltBundle records carry
 * everything between these stages, and the state file carries most of it to the next run. Failures
 * inside are thrown as BuildError and end up in the report.
 */
#include "tools/content/ContentBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Text.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileSystem.h"
#include "tools/content/CopyStep.h"

namespace Tools {
namespace {

using Engine::BundleManifest;
using Engine::BundleManifestEntry;
using Engine::FileSystem;
using Engine::JsonReader;
using Engine::Result;
using Json = nlohmann::json;
namespace fs = std::filesystem;
using StepLookup = std::function<IContentStep&(const ContentSource&)>;

// Marks a failure with a message meant for the user; Build reports other exceptions with
// "unexpected: " in front.
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the builder knows of one bundle; the state file keeps all but the archive.
struct BuiltBundle {
    // The folder's path below its root; it is also the path of the archive in the output folder
    // and the key in the state file.
    std::string name;
    // MD5 in hex over the sources' names and contents and the fingerprints of their steps.
    std::string fingerprint;
    // The order matters: LinkBundles searches this list by halves and compares it between
    // variants.
    std::vector<std::string> entryNames;                 // sorted
    std::vector<std::array<std::string, 3>> references;  // {bundle, asset, from entry}, across bundles
    std::vector<std::string> dependencies;               // direct, sorted
    std::optional<std::vector<uint8_t>> archive;         // made this time; none when the file on disk stands
    // Describes the archive's bytes; LinkBundles puts the full dependency list into it, the
    // indirect ones included.
    BundleManifestEntry manifestEntry;
};

// Works on the text of the paths alone and gives forward slashes on every platform, so names in
// the state file and manifest do not depend on where the build runs.
std::string RelativeName(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

// A folder that cannot be read yields no items and counts as having no files.
bool HasDirectFiles(const fs::path& folder) {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (item.is_regular_file(error)) return true;
    }
    return false;
}

// A folder holding files is a bundle with everything below it; others are searched further.
void FindBundleFolders(const fs::path& folder, std::vector<fs::path>& found) {
    if (HasDirectFiles(folder)) {
        found.push_back(folder);
        return;
    }
    std::vector<fs::path> children;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        // Links to folders are not followed, so a link to a parent cannot send the search round in
        // circles.
        if (item.is_directory(error) && !item.is_symlink(error)) children.push_back(item.path());
    }
    // The directory iterator promises no order; sorting makes the search give the same list on
    // each run.
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) FindBundleFolders(child, found);
}

// A reference is an object whose single member is "asset" with a text, as in {"_sprite": {"asset":
// "shared/icons:back.png"}}. An object with further members is walked like any other value, so its
// own "asset" text is not taken.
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

// "samples/greeting.en" -> "samples/greeting"; a last segment without exactly
// one dot is no variant.
std::optional<std::string> VariantBase(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last segment counts: "a.b/c" has no dot there, and "samples/greeting.en.old" has
    // two, so neither is a variant. With exactly one, the last dot of the whole name is that same
    // dot.
    if (std::count(last.begin(), last.end(), '.') != 1) return std::nullopt;
    return name.substr(0, name.rfind('.'));
}

std::string SizeText(uint64_t bytes) {
    if (bytes < 1024) return fmt::format("{} B", bytes);
    // Adding half a kilobyte rounds to the nearest: 1535 bytes give 2047 / 1024 = 1 KB, 1536 give
    // 2048 / 1024 = 2 KB.
    return fmt::format("{} KB", (bytes + 512) / 1024);
}

// Writes only when the bytes differ, so that unchanged outputs keep their time.
bool WriteIfDifferent(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // A missing or unreadable file counts as different. The result tells the caller whether
    // anything was written, which the progress lines and counts rest on.
    if (auto existing = FileSystem::ReadAllBytes(path); existing && *existing == bytes) return false;
    if (auto made = FileSystem::CreateDirectories(path.parent_path()); !made) throw BuildError(made.Error());
    if (auto written = FileSystem::WriteAllBytes(path, bytes); !written) throw BuildError(written.Error());
    return true;
}

// A file that is missing, does not parse or has another format gives an empty object, which costs
// a full rebuild but is no error.
Json ReadState(const fs::path& file) {
    if (auto text = FileSystem::ReadAllText(file)) {
        Json state = JsonReader::Parse(*text, file.string()).ValueOr(Json());
        if (state.is_object() && state.value("format", 0) == 1 && state.contains("bundles") &&
            state["bundles"].is_object()) {
            return state["bundles"];
        }
    }
    return Json::object();
}

// Records the references of a template or data asset: those into other
// bundles for later, those into its own bundle checked at once.
void ScanReferences(BuiltBundle& bundle, const ContentEntry& entry, const std::set<std::string>& names) {
    // `names` must already hold all entries of the bundle, as a reference may point to one that
    // comes later. Text that is not valid JSON fails the build here.
    Result<Json> parsed = JsonReader::Parse(
        std::string_view(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()),
        bundle.name + ": " + entry.name);
    if (!parsed) throw BuildError(parsed.Error());
    const Json& document = *parsed;
    std::set<std::string> local;
    if (document.is_object() && document.contains("assets") && document["assets"].is_object()) {
        // The keys of the document's own "assets" object count as assets too, so a reference
        // without a bundle may name one of these instead of an entry.
        for (const auto& item : document["assets"].items()) local.insert(item.key());
    }
    std::vector<std::string> references;
    CollectAssetReferences(document, references);
    for (const std::string& reference : references) {
        size_t colon = reference.find(':');
        if (colon != std::string::npos) {
            // Split at the first colon, and only the bundle's part is lowered:
            // "Shared/Icons:Back.png" becomes "shared/icons" and "Back.png". Whether that asset
            // exists is left to LinkBundles, which knows all bundles.
            bundle.references.push_back({Engine::Text::ToLowerAscii(reference.substr(0, colon)),
                                         reference.substr(colon + 1), entry.name});
        } else if (!names.contains(reference) && !local.contains(reference)) {
            throw BuildError(bundle.name + ": " + entry.name + " refers to the asset \"" + reference +
                             "\", which the bundle does not hold");
        }
    }
}

// Runs the step of each source, then names, scans and packs the entries. One source may give
// several entries or none, so the checks work on entries and not on sources.
void MakeArchive(BuiltBundle& bundle, const std::vector<ContentSource>& sources, const StepLookup& stepFor) {
    std::vector<ContentEntry> entries;
    for (const ContentSource& source : sources) {
        IContentStep& step = stepFor(source);
        std::string failure = step.Run(source, entries);
        if (!failure.empty()) {
            throw BuildError(bundle.name + ": " + source.relativeName + ": " + step.Name() + ": " + failure);
        }
    }
    // A pass of its own before the packing, so that ScanReferences sees the complete set and a
    // clash of names stops the bundle early.
    std::set<std::string> names;
    for (const ContentEntry& entry : entries) {
        if (Engine::Result<void> safe = Engine::BundleName::IsSafe(entry.name); !safe) {
            throw BuildError(bundle.name + ": entry " + entry.name + ": " + safe.Error());
        }
        if (!names.insert(entry.name).second) {
            throw BuildError(bundle.name + ": two sources make the entry " + entry.name);
        }
    }
    Engine::BundleWriter writer;
    for (ContentEntry& entry : entries) {
        Engine::BundleEntryKind kind = Engine::BundleEntryKindOf(entry.name);
        if (kind == Engine::BundleEntryKind::Template || kind == Engine::BundleEntryKind::DataAsset) {
            ScanReferences(bundle, entry, names);
        }
        // The bytes are moved out, so the scan above has to come first and the entry must not be
        // read afterwards.
        writer.Add(entry.name, std::move(entry.bytes));
    }
    // A std::set runs in sorted order, which gives the list the order it needs.
    bundle.entryNames.assign(names.begin(), names.end());
    Engine::Result<std::vector<uint8_t>> archive = writer.Finish();
    if (!archive) throw BuildError(bundle.name + ": " + archive.Error());
    bundle.archive = std::move(*archive);
    bundle.manifestEntry = BundleManifestEntry::Describe(bundle.name, *bundle.archive);
}

// Fingerprints a bundle folder and makes its archive, unless the last build
// made one from the same sources and steps and it still lies on disk.
BuiltBundle PrepareBundle(const fs::path& folder, const fs::path& root, const ContentBuildOptions& options,
                          const Json& previous, const StepLookup& stepFor) {
    BuiltBundle bundle;
    bundle.name = RelativeName(folder, root);
    if (Engine::Result<void> canonical = Engine::BundleName::IsCanonical(bundle.name); !canonical) {
        throw BuildError("bundle folder " + bundle.name + ": " + canonical.Error());
    }
    // The manifest is written under the platform's name into the same folder, so such a bundle and
    // the manifest would overwrite each other. Case is ignored because some file systems do so
    // too.
    if (Engine::Text::EqualsIgnoreCase(bundle.name, options.platform)) {
        throw BuildError("bundle folder " + bundle.name + ": the manifest bundle has that name");
    }
    std::vector<ContentSource> sources;
    Engine::Md5Hasher fingerprint;
    for (const fs::path& file : FileSystem::ListFilesRecursive(folder)) {
        ContentSource source{file, RelativeName(file, folder)};
        auto hash = FileSystem::FileMd5(file);
        if (!hash) throw BuildError(bundle.name + ": " + hash.Error());
        // Renaming a file, editing it or changing the fingerprint of its step each gives a new
        // line and so a new bundle fingerprint. A step whose output changes for equal sources must
        // therefore change its Fingerprint(), or old archives stay in use.
        std::string line = source.relativeName + "\n" + *hash + "\n" + stepFor(source).Fingerprint() + "\n";
        fingerprint.Update(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
        sources.push_back(std::move(source));
    }
    bundle.fingerprint = Engine::Crypto::ToHex(fingerprint.Finish());

    const Json* known = previous.contains(bundle.name) ? &previous[bundle.name] : nullptr;
    std::optional<Engine::Hash128> knownHash;
    // The old hash is taken only if the fingerprint is the same; without it the code below goes
    // straight on to making the archive.
    if (known && known->is_object() && known->value("fingerprint", "") == bundle.fingerprint) {
        knownHash = Engine::Hash128::Parse(known->value("hash", ""));
    }
    std::optional<std::vector<uint8_t>> onDisk;
    if (knownHash) {
        if (auto bytes = FileSystem::ReadAllBytes(options.outputFolder / bundle.name))
            onDisk = std::move(*bytes);
    }
    // The file itself is hashed again, so an archive that was deleted, cut short or replaced since
    // the last build is made anew although its sources are unchanged.
    if (knownHash && onDisk && Engine::Hash128::Of(*onDisk) == *knownHash) {
        bundle.manifestEntry = BundleManifestEntry::Describe(bundle.name, *onDisk);
        // No step runs for a reused bundle, so its entries and references come from the state
        // file. LinkBundles needs them, since a bundle it refers to may have changed. `archive`
        // stays empty, which tells Build there is nothing to write.
        bundle.entryNames = (*known)["entries"].get<std::vector<std::string>>();
        for (const Json& reference : (*known)["references"]) {
            bundle.references.push_back(reference.get<std::array<std::string, 3>>());
        }
        return bundle;
    }
    MakeArchive(bundle, sources, stepFor);
    return bundle;
}

// Checks references across bundles and variants; returns the bundle names in
// build order (dependencies first) with each one's full dependency list.
std::vector<std::string> LinkBundles(std::vector<BuiltBundle>& bundles) {
    // Holds pointers into `bundles`, so the vector must not grow or be reordered while they are in
    // use.
    std::map<std::string, BuiltBundle*> byName;
    for (BuiltBundle& bundle : bundles) byName[bundle.name] = &bundle;
    for (BuiltBundle& bundle : bundles) {
        std::set<std::string> dependencies;
        for (const auto& [target, asset, from] : bundle.references) {
            auto found = byName.find(target);
            // Checked for reused bundles as well: removing an entry from one bundle fails the
            // build if an unchanged bundle still refers to it.
            if (found == byName.end() || !std::binary_search(found->second->entryNames.begin(),
                                                             found->second->entryNames.end(), asset)) {
                throw BuildError(fmt::format("{}: {} refers to {}:{}, which does not exist", bundle.name,
                                             from, target, asset));
            }
            // A bundle may name itself in full, but that is no dependency; counted as one, it
            // would look like a cycle.
            if (target != bundle.name) dependencies.insert(target);
        }
        bundle.dependencies.assign(dependencies.begin(), dependencies.end());
    }
    std::map<std::string, const BuiltBundle*> variants;
    for (const BuiltBundle& bundle : bundles) {
        std::optional<std::string> base = VariantBase(bundle.name);
        if (!base) continue;
        // The first variant met stands for its base and later ones are compared with it, so all
        // variants of one base end up equal. "samples/greeting.en" and "samples/greeting.de" meet
        // under "samples/greeting"; a bundle with just that name takes no part.
        auto [other, first] = variants.emplace(*base, &bundle);
        if (!first && other->second->entryNames != bundle.entryNames) {
            throw BuildError("the variants " + other->second->name + " and " + bundle.name +
                             " do not hold the same entries");
        }
    }

    // Depth first: meeting a bundle that is still being visited closes a cycle.
    std::map<std::string, bool> done;
    std::vector<std::string> order;
    std::vector<std::string> path;
    std::function<void(BuiltBundle&)> visit = [&](BuiltBundle& bundle) {
        if (done[bundle.name]) return;
        // With a needing b and b needing a, the path is a, b when a comes up again, and the
        // message reads "a -> b -> a". The test for finished bundles comes first, so one shared by
        // two others is not taken for a cycle.
        if (std::find(path.begin(), path.end(), bundle.name) != path.end()) {
            path.push_back(bundle.name);
            throw BuildError("the bundles depend on each other in a cycle: " +
                             Engine::Text::Join(path, " -> "));
        }
        path.push_back(bundle.name);
        // Written straight into the manifest entry and emptied first, so the list holds only what
        // this visit finds.
        std::vector<std::string>& closure = bundle.manifestEntry.dependencies;
        closure.clear();
        auto add = [&](const std::string& name) {
            if (std::find(closure.begin(), closure.end(), name) == closure.end()) closure.push_back(name);
        };
        // What a dependency needs goes in before the dependency itself, each name once. If a needs
        // b and b needs c, b gets [c], a gets [c, b], and the order is c, b, a.
        for (const std::string& dependency : bundle.dependencies) {
            BuiltBundle& inner = *byName[dependency];
            visit(inner);
            for (const std::string& name : inner.manifestEntry.dependencies) add(name);
            add(dependency);
        }
        path.pop_back();
        done[bundle.name] = true;
        order.push_back(bundle.name);
    };
    for (BuiltBundle& bundle : bundles) visit(bundle);
    return order;
}

}  // namespace

// Without a state file given, it lies beside the output folder and not in it: "build/bundles" gets
// "build/bundles.state.json".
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

// The first step that claims a source gets it, so the order of the AddStep calls decides between
// steps that claim the same one. What nobody claims goes to the copy step.
IContentStep& ContentBuilder::StepFor(const ContentSource& source) {
    for (const auto& step : _steps) {
        if (step->Claims(source)) return *step;
    }
    static CopyStep copy;
    return copy;
}

// Exceptions derived from std::exception do not leave this method; the caller reads `ok` and
// `error` in the report. If a check fails before the writing begins, the output folder and the
// state file stay as they were.
ContentBuildReport ContentBuilder::Build() {
    ContentBuildReport report;
    try {
        if (!FileSystem::IsDirectory(_options.sourceFolder)) {
            throw BuildError("no bundle sources at " + _options.sourceFolder.string());
        }
        const Json previous = ReadState(_options.stateFile);
        // Each bundle folder with the root its name is taken from.
        std::vector<std::pair<fs::path, fs::path>> folders;
        auto findBelow = [&folders](const fs::path& root) {
            std::vector<fs::path> found;
            FindBundleFolders(root, found);
            for (fs::path& folder : found) folders.emplace_back(std::move(folder), root);
        };
        findBelow(_options.sourceFolder);
        for (const auto& step : _steps) {
            // A step without a folder of its own is passed over. For the others the sources must
            // be made before the search, or the bundles of the last run would be found instead.
            fs::path generated = step->GeneratedFolder();
            if (generated.empty()) continue;
            if (std::string failure = step->MakeBundleSources(); !failure.empty()) {
                throw BuildError(step->Name() + ": " + failure);
            }
            if (FileSystem::IsDirectory(generated)) findBelow(generated);
        }
        StepLookup stepFor = [this](const ContentSource& source) -> IContentStep& { return StepFor(source); };
        std::vector<BuiltBundle> bundles;
        bundles.reserve(folders.size());
        std::set<std::string> names;
        for (const auto& [folder, root] : folders) {
            bundles.push_back(PrepareBundle(folder, root, _options, previous, stepFor));
            // The source folder and the generated folders are searched separately, so two roots
            // can give the same name, and both bundles would go to the same output file.
            if (!names.insert(bundles.back().name).second) {
                throw BuildError("the bundle " + bundles.back().name + " is made twice (" + folder.string() +
                                 ")");
            }
        }
        const std::vector<std::string> order = LinkBundles(bundles);

        // Everything is checked: write what changed, one line a bundle.
        std::map<std::string, BuiltBundle*> byName;
        for (BuiltBundle& bundle : bundles) byName[bundle.name] = &bundle;
        // One more than the bundles, for the manifest's own line.
        const size_t total = bundles.size() + 1;
        size_t index = 0;
        // Counts in the report even when nobody listens. "built" means that the file was written:
        // an archive made anew with the same bytes as before counts as unchanged.
        auto progress = [&](const std::string& name, bool written, uint64_t size) {
            written ? ++report.built : ++report.unchanged;
            ++index;
            if (!onProgress) return;
            onProgress(written
                           ? fmt::format("[content] {}/{} {} built, {}", index, total, name, SizeText(size))
                           : fmt::format("[content] {}/{} {} unchanged", index, total, name));
        };
        BundleManifest manifest;
        Json state = Json::object();
        for (const std::string& name : order) {
            BuiltBundle& bundle = *byName[name];
            manifest.Add(bundle.manifestEntry);
            // A reused bundle has no archive, so the right side is not evaluated and its file is
            // left alone.
            bool written = bundle.archive && WriteIfDifferent(_options.outputFolder / name, *bundle.archive);
            progress(name, written, bundle.manifestEntry.size);
            // The same members that PrepareBundle reads back; a change of their form needs another
            // "format" number here and in ReadState, so that older files are dropped.
            state[name] = Json{{"fingerprint", bundle.fingerprint},
                               {"hash", bundle.manifestEntry.hash.ToString()},
                               {"entries", bundle.entryNames},
                               {"references", bundle.references}};
        }
        // The manifest is packed as a bundle with a single entry and written after all the others,
        // so it does not name new archives before they are in place.
        Engine::BundleWriter manifestWriter;
        manifestWriter.AddText(BundleManifest::ASSET_NAME, manifest.ToJson());
        Engine::Result<std::vector<uint8_t>> manifestArchive = manifestWriter.Finish();
        if (!manifestArchive) throw BuildError("the manifest: " + manifestArchive.Error());
        progress(_options.platform,
                 WriteIfDifferent(_options.outputFolder / _options.platform, *manifestArchive),
                 manifestArchive->size());

        // Bundles whose folders are gone leave the output too.
        for (const auto& item : previous.items()) {
            // The key comes from a file and becomes part of a path to delete, so a name that
            // IsSafe refuses is passed over.
            if (!byName.contains(item.key()) && Engine::BundleName::IsSafe(item.key())) {
                if (auto removed = FileSystem::DeleteFile(_options.outputFolder / item.key()); !removed) {
                    throw BuildError(removed.Error());
                }
            }
        }
        // Saved last on purpose. If the build fails after some archives were written, the old
        // state remains, their hashes no longer match it and the next run makes those bundles
        // again.
        std::string stateText = Json{{"format", 1}, {"bundles", state}}.dump(1) + "\n";
        if (auto existing = FileSystem::ReadAllText(_options.stateFile);
            !existing || *existing != stateText) {
            if (auto made = FileSystem::CreateDirectories(_options.stateFile.parent_path()); !made) {
                throw BuildError(made.Error());
            }
            if (auto saved = FileSystem::WriteAllText(_options.stateFile, stateText); !saved) {
                throw BuildError(saved.Error());
            }
        }
        // Reached only when every write has succeeded; until then the report keeps its initial
        // value.
        report.ok = true;
    } catch (const BuildError& error) {
        report.error = error.what();
    } catch (const std::exception& error) {
        report.error = std::string("unexpected: ") + error.what();
    }
    return report;
}

}  // namespace Tools

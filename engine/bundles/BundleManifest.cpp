/*
 * Turns the JSON manifest into a list of entries and back, and checks archive bytes against an
 * entry. Parsing stops at the first bad item and returns a failure, never a partial manifest.
 * Names and dependencies are lower-cased on the way in, by Parse, Add and Describe alike, and Find
 * lower-cases its argument, which is what lets lookups compare plainly. The list keeps its order
 * and each name appears once, since Parse refuses a repeat and Add replaces.
 */
#include "engine/bundles/BundleManifest.h"

#include <fmt/format.h>
#include <zlib.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleName.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Text.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t offset = 0;
    while (offset < bytes.size()) {
        // zlib takes the length as a uInt, so a span longer than UINT_MAX bytes is fed in pieces,
        // with the running value carried from one to the next.
        size_t chunk = std::min<size_t>(bytes.size() - offset, UINT_MAX);
        crc = crc32(crc, bytes.data() + offset, static_cast<uInt>(chunk));
        offset += chunk;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace

// Leaves the dependencies empty; they are for the caller to fill in.
BundleManifestEntry BundleManifestEntry::Describe(const std::string& name, std::span<const uint8_t> archive) {
    BundleManifestEntry entry;
    entry.name = Text::ToLowerAscii(name);
    entry.hash = Hash128::Of(archive);
    entry.crc = Crc32(archive);
    entry.size = archive.size();
    return entry;
}

Result<BundleManifest> BundleManifest::Parse(std::string_view text) {
    Result<Json> parsed = JsonReader::Parse(text, "the manifest");
    if (!parsed) return Failure(parsed.Error());
    Json document = std::move(*parsed);
    if (!document.is_object()) {
        return Failure("the manifest is not a JSON object");
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer() || format->get<int>() != 1) {
        return Failure("the manifest needs \"format\": 1");
    }
    auto bundles = document.find("bundles");
    if (bundles == document.end() || !bundles->is_array()) {
        return Failure("the manifest needs a \"bundles\" list");
    }
    BundleManifest manifest;
    for (const Json& item : *bundles) {
        // The count of accepted entries equals this item's index, because each earlier item was
        // either appended or ended the parse.
        std::string where = "bundles[" + std::to_string(manifest._entries.size()) + "]";
        // The type tests come before the get calls below, which throw on a mismatched type.
        // Requiring unsigned numbers also turns away negative and fractional values.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("hash") || !item["hash"].is_string() || !item.contains("crc") ||
            !item["crc"].is_number_unsigned() || !item.contains("size") ||
            !item["size"].is_number_unsigned()) {
            return Failure(where + ": needs \"name\", \"hash\", \"crc\" and \"size\"");
        }
        BundleManifestEntry entry;
        entry.name = Text::ToLowerAscii(item["name"].get<std::string>());
        if (Result<void> safe = BundleName::IsSafe(entry.name); !safe) {
            return Failure(fmt::format("{}: {}", where, safe.Error()));
        }
        std::optional<Hash128> hash = Hash128::Parse(item["hash"].get<std::string>());
        uint64_t crc = item["crc"].get<uint64_t>();
        // The CRC is read as 64 bits so that one too large is refused rather than cut: 4294967296
        // fails here, where a narrowing cast would make it 0.
        if (!hash || crc > UINT32_MAX) {
            return Failure(where + ": a malformed hash or CRC");
        }
        entry.hash = *hash;
        entry.crc = static_cast<uint32_t>(crc);
        entry.size = item["size"].get<uint64_t>();
        // The list is optional, and an item without it gets no dependencies. The names in it need
        // not be listed in the manifest themselves.
        if (item.contains("dependencies")) {
            const Json& dependencies = item["dependencies"];
            if (!dependencies.is_array()) {
                return Failure(where + ": \"dependencies\" is not a list");
            }
            for (const Json& dependency : dependencies) {
                if (!dependency.is_string() || !BundleName::IsSafe(dependency.get<std::string>())) {
                    return Failure(where + ": a dependency is not a bundle name");
                }
                entry.dependencies.push_back(Text::ToLowerAscii(dependency.get<std::string>()));
            }
        }
        // Compared after lower-casing, so "UI" and "ui" count as the same bundle.
        if (manifest.Find(entry.name)) {
            return Failure(where + ": \"" + entry.name + "\" is listed twice");
        }
        manifest._entries.push_back(std::move(entry));
    }
    return manifest;
}

Result<BundleManifest> BundleManifest::FromBundle(Bundle& bundle) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = bundle.ReadEntry(ASSET_NAME, &error);
    if (!bytes) return Failure(error);
    // The view points into the local bytes, which stay alive until Parse has returned its own
    // copies.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string BundleManifest::ToJson() const {
    Json bundles = Json::array();
    for (const BundleManifestEntry& entry : _entries) {
        // Each inner pair starts with a string, so the library builds an object from the braces
        // rather than an array. The dependency list is written even when empty.
        bundles.push_back(Json{{"name", entry.name},
                               {"hash", entry.hash.ToString()},
                               {"crc", entry.crc},
                               {"size", entry.size},
                               {"dependencies", entry.dependencies}});
    }
    Json document{{"format", 1}, {"bundles", std::move(bundles)}};
    return document.dump(2) + "\n";
}

void BundleManifest::Add(BundleManifestEntry entry) {
    entry.name = Text::ToLowerAscii(entry.name);
    for (std::string& dependency : entry.dependencies) dependency = Text::ToLowerAscii(dependency);
    for (BundleManifestEntry& existing : _entries) {
        if (existing.name == entry.name) {
            // Replaces in place, so the entry keeps its position in the list.
            existing = std::move(entry);
            return;
        }
    }
    _entries.push_back(std::move(entry));
}

// The pointer leads into the entry list, so a later Add may leave it dangling or showing a
// replaced entry.
const BundleManifestEntry* BundleManifest::Find(std::string_view name) const {
    std::string key = Text::ToLowerAscii(name);
    for (const BundleManifestEntry& entry : _entries) {
        if (entry.name == key) return &entry;
    }
    return nullptr;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const BundleManifestEntry& entry : _entries) names.push_back(entry.name);
    return names;
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view name) const {
    const BundleManifestEntry* entry = Find(name);
    return entry ? entry->hash : Hash128();
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
    const BundleManifestEntry* entry = Find(name);
    // Returns the stored list as it is, without following the dependencies' own entries. An
    // unknown name and a bundle without dependencies both give an empty list.
    return entry ? entry->dependencies : std::vector<std::string>();
}

std::string BundleManifest::Check(const BundleManifestEntry& entry, std::span<const uint8_t> archive) {
    // The checks run from cheapest to dearest: a truncated download is caught by its size before
    // any byte is read, and the hash is computed only once the CRC agrees.
    if (archive.size() != entry.size) {
        return "size " + std::to_string(archive.size()) + " instead of " + std::to_string(entry.size);
    }
    if (Crc32(archive) != entry.crc) return "CRC-32 mismatch";
    if (Hash128::Of(archive) != entry.hash) return "hash mismatch";
    return "";
}

}  // namespace Engine

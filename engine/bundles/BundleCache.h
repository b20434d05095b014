#pragma once
// The device's cache of downloaded bundles, so that a bundle whose hash did not
// change is not fetched again. One file per bundle name, keyed by name and hash:
// storing a new version removes the old one. Files are written atomically and
// checked against their hash when read, so a kill while storing or a damaged
// disk never yields a wrong bundle, at worst a miss.
//   BundleCache cache;  // below DataPaths::CachePath()/bundles
//   if (auto bytes = cache.Find(name, hash)) Open(*bytes); else Download(...), cache.Store(name, hash,
//   bytes);
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"
#include "engine/platform/FileSystem.h"

namespace Engine {

class BundleCache {
public:
    using Path = std::filesystem::path;

    // DataPaths::CachePath()/bundles.
    BundleCache();
    explicit BundleCache(Path folder);

    const Path& Folder() const { return _folder; }

    // The bytes stored for `name` with exactly `hash`; nullopt on a miss. A file
    // whose content does not match its hash is removed.
    std::optional<std::vector<uint8_t>> Find(std::string_view name, const Hash128& hash) const;
    bool Contains(std::string_view name, const Hash128& hash) const;
    // Keeps `bytes` as the one version of `name`. Refuses unsafe names and an
    // invalid (all zero) hash, which would never be looked up again.
    Result<void> Store(std::string_view name, const Hash128& hash, std::span<const uint8_t> bytes);
    Result<void> Remove(std::string_view name);
    // The versions kept for `name` (zero or one, unless a writer was killed).
    std::vector<Hash128> StoredHashes(std::string_view name) const;

private:
    std::optional<std::string> FilePrefix(std::string_view name) const;
    Path FileFor(std::string_view name, const Hash128& hash) const;

    Path _folder;
};

}  // namespace Engine

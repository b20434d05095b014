/*
 * Stores archives as flat files whose names carry both the lower-cased bundle name and the hash,
 * so the folder listing is the only index and no state is held between calls. Lookups build the
 * exact path from name and hash, while storing and removing scan the folder for other versions by
 * the name's prefix. A name that gives no prefix yields an empty path, which each caller treats as
 * a miss or a failure.
 */
#include "engine/bundles/BundleCache.h"

#include <system_error>

#include "engine/bundles/BundleName.h"
#include "engine/core/Text.h"
#include "engine/platform/DataPaths.h"

namespace Engine {
namespace {

constexpr std::string_view EXTENSION = ".bundle";

}  // namespace

BundleCache::BundleCache() : BundleCache(DataPaths::CachePath() / "bundles") {}

BundleCache::BundleCache(Path folder) : _folder(std::move(folder)) {}

// Names may hold folders; the cache is flat, with "/" written as "+" and "@"
// before the hash: neither character can appear in a bundle name that is
// stored, so "a" and "a+b" never share a prefix.
std::optional<std::string> BundleCache::FilePrefix(std::string_view name) const {
    std::string key = Text::ToLowerAscii(name);
    if (!BundleName::IsSafe(key) || key.find_first_of("+@") != std::string::npos) return std::nullopt;
    // "Worlds/Level1" becomes "worlds+level1@".
    return Text::Replace(key, "/", "+") + "@";
}

BundleCache::Path BundleCache::FileFor(std::string_view name, const Hash128& hash) const {
    std::optional<std::string> prefix = FilePrefix(name);
    if (!prefix) return {};
    return _folder / (*prefix + hash.ToString() + std::string(EXTENSION));
}

std::optional<std::vector<uint8_t>> BundleCache::Find(std::string_view name, const Hash128& hash) const {
    Path file = FileFor(name, hash);
    if (file.empty() || !hash.IsValid() || !FileSystem::IsFile(file)) return std::nullopt;
    Result<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(file);
    if (!bytes) return std::nullopt;
    // The whole content is hashed again on each hit, so the cost grows with the file's size.
    if (Hash128::Of(*bytes) != hash) {
        (void)FileSystem::DeleteFile(file);  // a damaged copy; the next store replaces it anyway
        return std::nullopt;
    }
    return std::move(*bytes);
}

// Looks only at the path and never reads the content, so Find can still miss after this returned
// true.
bool BundleCache::Contains(std::string_view name, const Hash128& hash) const {
    Path file = FileFor(name, hash);
    return !file.empty() && hash.IsValid() && FileSystem::IsFile(file);
}

Result<void> BundleCache::Store(std::string_view name, const Hash128& hash, std::span<const uint8_t> bytes) {
    Path file = FileFor(name, hash);
    if (file.empty()) return Failure("\"" + std::string(name) + "\" is not a bundle name");
    if (!hash.IsValid()) return Failure("a bundle without a hash is not cached");
    if (Result<void> made = FileSystem::CreateDirectories(_folder); !made) return made;
    FileSystem::RemoveStaleTemporaries(file);
    // The new version is written before the others are deleted, so a failed write returns with the
    // previous version still in place.
    if (Result<void> written = FileSystem::WriteAllBytes(file, bytes); !written) return written;
    for (const Hash128& other : StoredHashes(name)) {
        // An old version left behind is found again and removed by the next store.
        if (other != hash) (void)FileSystem::DeleteFile(FileFor(name, other));
    }
    return {};
}

Result<void> BundleCache::Remove(std::string_view name) {
    Result<void> result;
    for (const Hash128& stored : StoredHashes(name)) {
        Result<void> removed = FileSystem::DeleteFile(FileFor(name, stored));
        // Keeps the first failure but goes on deleting the remaining versions. With nothing
        // stored, the result stays a success.
        if (!removed && result) result = removed;
    }
    return result;
}

std::vector<Hash128> BundleCache::StoredHashes(std::string_view name) const {
    std::vector<Hash128> hashes;
    std::optional<std::string> prefix = FilePrefix(name);
    std::error_code error;
    if (!prefix || !FileSystem::IsDirectory(_folder)) return hashes;
    for (const auto& item : std::filesystem::directory_iterator(_folder, error)) {
        std::string fileName = item.path().filename().string();
        if (!item.is_regular_file(error) || !Text::StartsWith(fileName, *prefix) ||
            !Text::EndsWith(fileName, EXTENSION)) {
            continue;
        }
        std::string_view digits(fileName);
        // What lies between prefix and extension is the hash: a 42-character name with the
        // 3-character prefix "ui@" leaves 42 - 3 - 7 = 32 characters. The two parts cannot
        // overlap, because the prefix ends in "@" and the extension has none, so the subtraction
        // does not wrap.
        digits = digits.substr(prefix->size(), digits.size() - prefix->size() - EXTENSION.size());
        // A file whose middle part does not parse as a hash is passed over, and so is never
        // deleted through this list.
        if (std::optional<Hash128> hash = Hash128::Parse(digits)) hashes.push_back(*hash);
    }
    return hashes;
}

}  // namespace Engine

#pragma once
// An open content bundle: a zip archive whose entries become assets by name and
// kind ("Level.prefab" a scene template, "Settings.asset" a data asset, a PNG or
// JPEG a Texture or a Sprite, ".ogg"/".wav" an AudioClip, anything else a
// TextAsset). Assets are made on first request and owned by the bundle; Unload()
// destroys them all, so every Ref to one reads null afterwards.
//   Result<std::unique_ptr<Bundle>> bundle = Bundle::OpenBytes(std::move(bytes), "samples/gallery");
//   Sprite* star = bundle ? (*bundle)->LoadAsset<Sprite>("star.png") : nullptr;
// Archives are untrusted: opening checks the archive's consistency, entry names
// and sizes against BundleLimits; pictures are measured before they are decoded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Result.h"
#include "engine/serialize/SerializeContext.h"

struct zip;
struct zip_source;

namespace Engine {

enum class BundleEntryKind { Template, DataAsset, Picture, Sound, Text };

// The kind an entry name stands for, from its extension (ignoring case).
BundleEntryKind BundleEntryKindOf(std::string_view entryName);

struct BundleLimits {
    uint64_t maxEntries = 4096;
    uint64_t maxEntryBytes = 64ull << 20;
    uint64_t maxTotalBytes = 512ull << 20;
    int maxPictureSide = 4096;
};

class Bundle : public Object {
    ENGINE_TYPE(Bundle, Object)

public:
    Bundle();
    ~Bundle() override;

    // A failure, with the reason, for anything that is not a well-formed archive
    // within `limits`. The bytes are kept; entries are read from them on demand.
    static Result<std::unique_ptr<Bundle>> OpenBytes(std::vector<uint8_t> bytes, std::string_view name,
                                                     const BundleLimits& limits = {});
    static Result<std::unique_ptr<Bundle>> OpenFile(const std::filesystem::path& path, std::string_view name,
                                                    const BundleLimits& limits = {});

    // Entry names in archive order (folders left out).
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view assetName) const;
    bool IsUnloaded() const { return _archive == nullptr; }

    // Finds `assetName` (exactly, then ignoring case) and returns it as `type`:
    // a picture as a Sprite when a sprite is asked for, else as its Texture.
    // Null, with the reason in `error`, when there is no such entry, it has
    // another kind, or it cannot be read or decoded.
    Object* LoadAsset(std::string_view assetName, const TypeInfo& type, std::string* error = nullptr);
    template <class T>
    T* LoadAsset(std::string_view assetName, std::string* error = nullptr) {
        return static_cast<T*>(LoadAsset(assetName, T::StaticType(), error));
    }
    // Every entry as its natural kind (pictures as textures); entries that
    // fail are left out, the first reason in `error`.
    std::vector<Object*> LoadAllAssets(std::string* error = nullptr);

    // The raw bytes of an entry, checked against the archive's CRC.
    std::optional<std::vector<uint8_t>> ReadEntry(std::string_view assetName, std::string* error = nullptr);

    // Where {"asset": "bundle/name:asset"} references of this bundle's
    // templates and data assets are looked up (not owned; may be null).
    void SetDependencyResolver(AssetResolver* resolver) { _dependencies = resolver; }

    // Destroys every loaded asset and closes the archive; later loads fail.
    void Unload();

private:
    struct Entry;
    class OwnResolver;

    const Entry* FindEntry(std::string_view assetName) const;
    Entry* FindEntry(std::string_view assetName) {
        return const_cast<Entry*>(static_cast<const Bundle*>(this)->FindEntry(assetName));
    }
    Object* MakeAsset(Entry& entry, std::string* error);
    Object* MakeSprite(Entry& entry, std::string* error);

    std::vector<uint8_t> _bytes;
    zip* _archive = nullptr;
    BundleLimits _limits;
    std::vector<Entry> _entries;
    std::vector<std::unique_ptr<Object>> _loaded;  // in the order they were made
    std::unique_ptr<OwnResolver> _resolver;
    AssetResolver* _dependencies = nullptr;
};

}  // namespace Engine

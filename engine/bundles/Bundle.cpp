/*
 * Opens a zip archive held in memory and turns its entries into engine objects on demand. Opening
 * checks the whole directory against the limits and builds the entry list without unpacking
 * anything. A load then finds the entry, reads its bytes, builds the object its extension calls
 * for and caches it, so a repeated load returns the same pointer. Templates and data assets may
 * refer to other entries, which re-enters the same load path through the resolver. The bundle owns
 * what it makes, and Unload() ends the life of every pointer it handed out.
 */
#include "engine/bundles/Bundle.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/bundles/BundleName.h"
#include "engine/bundles/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/SceneTemplate.h"

namespace Engine {

// One file of the archive, with the index libzip knows it by and the size its directory states.
// The asset and sprite pointers are null until first made and own nothing: the objects belong to
// _loaded, so both must be cleared whenever that list is emptied.
struct Bundle::Entry {
    std::string name;
    uint64_t index = 0;
    uint64_t size = 0;
    BundleEntryKind kind = BundleEntryKind::Text;
    Object* asset = nullptr;
    Object* sprite = nullptr;
    bool loading = false;  // set while its own content refers back to it
};

// Resolves {"asset": "name"} within this bundle and hands "bundle/name:asset"
// on to the dependency resolver.
class Bundle::OwnResolver : public AssetResolver {
public:
    explicit OwnResolver(Bundle& bundle) : _bundle(bundle) {}
    Object* FindAsset(std::string_view reference, const TypeInfo& type) override {
        // A colon marks a reference into another bundle, as in "ui:icon.png", and the whole string
        // is passed on. Without a dependency resolver such a reference gives null. A name without
        // a colon is only looked up here.
        if (reference.find(':') != std::string_view::npos) {
            return _bundle._dependencies ? _bundle._dependencies->FindAsset(reference, type) : nullptr;
        }
        return _bundle.LoadAsset(reference, type);
    }

private:
    Bundle& _bundle;
};

namespace {

// The error pointer is optional; with null the message is dropped and the caller's empty result is
// the only sign of failure.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Copies the text, because libzip keeps it inside the error object and frees it in zip_error_fini.
// Call this before that.
std::string ZipError(zip_error_t* zipError) {
    std::string text = zip_error_strerror(zipError);
    return text;
}

}  // namespace

// Only the ending decides, whatever its case: "UI/Icon.PNG" is a picture. An unknown or absent
// extension is not an error but makes the entry text.
BundleEntryKind BundleEntryKindOf(std::string_view entryName) {
    std::string name = Text::ToLowerAscii(entryName);
    if (Text::EndsWith(name, ".prefab")) return BundleEntryKind::Template;
    if (Text::EndsWith(name, ".asset")) return BundleEntryKind::DataAsset;
    if (Text::EndsWith(name, ".png") || Text::EndsWith(name, ".jpg") || Text::EndsWith(name, ".jpeg"))
        return BundleEntryKind::Picture;
    if (Text::EndsWith(name, ".ogg") || Text::EndsWith(name, ".wav")) return BundleEntryKind::Sound;
    return BundleEntryKind::Text;
}

// The resolver keeps a reference to this bundle, so the object must stay at one address; the open
// functions hand it out by unique_ptr.
Bundle::Bundle() : _resolver(std::make_unique<OwnResolver>(*this)) {}

Bundle::~Bundle() {
    Unload();
}

Result<std::unique_ptr<Bundle>> Bundle::OpenFile(const std::filesystem::path& path, std::string_view name,
                                                 const BundleLimits& limits) {
    Result<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) return Failure(bytes.Error());
    return OpenBytes(std::move(*bytes), name, limits);
}

Result<std::unique_ptr<Bundle>> Bundle::OpenBytes(std::vector<uint8_t> bytes, std::string_view name,
                                                  const BundleLimits& limits) {
    if (bytes.empty()) {
        std::string failure = "the bundle is empty";
        return Failure(failure);
    }
    auto bundle = std::make_unique<Bundle>();
    bundle->SetName(name);
    bundle->_limits = limits;
    // The archive reads straight from this buffer (the 0 passed below leaves its ownership here),
    // so _bytes must not change or go away while _archive is open. The destructor closes the
    // archive in Unload(), before the members are destroyed.
    bundle->_bytes = std::move(bytes);

    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(bundle->_bytes.data(), bundle->_bytes.size(), 0, &zipError);
    if (!source) {
        std::string failure = "not an archive: " + ZipError(&zipError);
        zip_error_fini(&zipError);
        return Failure(failure);
    }
    bundle->_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!bundle->_archive) {
        std::string failure = "not an archive: " + ZipError(&zipError);
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive. From here on an early return needs no clean-up, since destroying the bundle
        // closes the archive.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return Failure(failure);
    }
    zip_error_fini(&zipError);

    zip_int64_t count = zip_get_num_entries(bundle->_archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        std::string failure = "the archive holds " + std::to_string(count) + " entries, more than " +
                              std::to_string(limits.maxEntries);
        return Failure(failure);
    }
    uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(bundle->_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            std::string failure = "entry " + std::to_string(index) + " cannot be read";
            return Failure(failure);
        }
        std::string entryName = stat.name;
        if (Text::EndsWith(entryName, "/")) continue;  // a folder
        if (Result<void> safe = BundleName::IsSafe(entryName); !safe) {
            return Failure(fmt::format("entry \"{}\": {}", entryName, safe.Error()));
        }
        // The comparison is exact, so "Click.ogg" and "click.ogg" may both be present. FindEntry()
        // tells them apart by trying the exact name first.
        if (!seen.insert(entryName).second) {
            std::string failure = "entry \"" + entryName + "\" appears twice";
            return Failure(failure);
        }
        // The valid bits say which fields libzip filled in, so the encryption and compression
        // methods are looked at only when their bit is set.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            std::string failure = "entry \"" + entryName + "\" is encrypted";
            return Failure(failure);
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_method != ZIP_CM_DEFLATE) {
            std::string failure = "entry \"" + entryName + "\" uses an unsupported compression";
            return Failure(failure);
        }
        // Each size is checked alone before it joins the running total. With limits of 100 and 150
        // bytes, entries of 90 and 80 both pass here, but the second brings the total to 170 and
        // the bundle is refused. These are the sizes the directory states; ReadEntry() holds the
        // data to them.
        if (stat.size > limits.maxEntryBytes) {
            std::string failure = "entry \"" + entryName + "\" has " + std::to_string(stat.size) +
                                  " bytes, more than " + std::to_string(limits.maxEntryBytes);
            return Failure(failure);
        }
        total += stat.size;
        if (total > limits.maxTotalBytes) {
            std::string failure =
                "the entries have more than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return Failure(failure);
        }
        Entry entry;
        entry.name = entryName;
        entry.index = static_cast<uint64_t>(index);
        entry.size = stat.size;
        entry.kind = BundleEntryKindOf(entryName);
        bundle->_entries.push_back(std::move(entry));
    }
    return bundle;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const Entry& entry : _entries) names.push_back(entry.name);
    return names;
}

bool Bundle::Contains(std::string_view assetName) const {
    return FindEntry(assetName) != nullptr;
}

// An exact match anywhere in the list beats one that differs only in case. Among several of the
// latter, the first in archive order wins.
const Bundle::Entry* Bundle::FindEntry(std::string_view assetName) const {
    for (const Entry& entry : _entries) {
        if (entry.name == assetName) return &entry;
    }
    for (const Entry& entry : _entries) {
        if (Text::EqualsIgnoreCase(entry.name, assetName)) return &entry;
    }
    return nullptr;
}

std::optional<std::vector<uint8_t>> Bundle::ReadEntry(std::string_view assetName, std::string* error) {
    if (!_archive) {
        Fail(error, "the bundle \"" + Name() + "\" is unloaded");
        return std::nullopt;
    }
    Entry* entry = FindEntry(assetName);
    if (!entry) {
        Fail(error, "no entry \"" + std::string(assetName) + "\" in \"" + Name() + "\"");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(_archive, entry->index, 0);
    if (!file) {
        Fail(error, "entry \"" + entry->name + "\": " + zip_strerror(_archive));
        return std::nullopt;
    }
    // The size comes from the checked directory, so a stream that runs longer
    // (or shorter) than it claims is caught here rather than trusted.
    std::vector<uint8_t> bytes(entry->size);
    // An empty entry skips this read, as its vector may have no storage to point at.
    zip_int64_t read = entry->size ? zip_fread(file, bytes.data(), entry->size) : 0;
    uint8_t extra = 0;
    // One byte more than stated is asked for to find the stream's end. For a stated size of 10, a
    // 10-byte stream gives 10 and then 0, while a 12-byte stream gives 10 and then 1 and is
    // rejected.
    zip_int64_t more = read >= 0 ? zip_fread(file, &extra, 1) : 0;
    // The message belongs to the open file, so it is copied before the close.
    std::string reason = read < 0 || more < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (read < 0 || more < 0) {
        Fail(error, "entry \"" + entry->name + "\": " + reason);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(read) != entry->size || more != 0) {
        Fail(error, "entry \"" + entry->name + "\" does not have the size its archive gives");
        return std::nullopt;
    }
    return bytes;
}

Object* Bundle::LoadAsset(std::string_view assetName, const TypeInfo& type, std::string* error) {
    Entry* entry = FindEntry(assetName);
    if (!entry || !_archive) {
        Fail(error, !_archive ? "the bundle \"" + Name() + "\" is unloaded"
                              : "no asset \"" + std::string(assetName) + "\" in \"" + Name() + "\"");
        return nullptr;
    }
    // A picture can serve as a texture or a sprite. The sprite is made only when the requested
    // type accepts a Sprite but not a Texture, so asking for plain Object gives the texture.
    if (entry->kind == BundleEntryKind::Picture && !type.IsAssignableFrom(Texture::StaticType()) &&
        type.IsAssignableFrom(Sprite::StaticType())) {
        return MakeSprite(*entry, error);
    }
    Object* asset = MakeAsset(*entry, error);
    // An asset of the wrong type is refused, yet stays cached for a later request with a fitting
    // type.
    if (asset && !type.IsAssignableFrom(asset->GetType())) {
        Fail(error, "\"" + entry->name + "\" is a " + std::string(asset->GetType().Name()) + ", not a " +
                        std::string(type.Name()));
        return nullptr;
    }
    return asset;
}

// An entry that fails is skipped and the rest still load, so the result may be shorter than
// AssetNames(). The error keeps the first failure only. Pictures come back as textures, not
// sprites.
std::vector<Object*> Bundle::LoadAllAssets(std::string* error) {
    std::vector<Object*> assets;
    bool failed = false;
    for (Entry& entry : _entries) {
        std::string why;
        if (Object* asset = MakeAsset(entry, &why)) {
            assets.push_back(asset);
        } else if (!failed) {
            failed = true;
            Fail(error, why);
        }
    }
    return assets;
}

Object* Bundle::MakeAsset(Entry& entry, std::string* error) {
    if (entry.asset) return entry.asset;
    // Reached when an entry's own content leads back to it, directly or through other entries (A
    // names B, B names A). Returning null here ends what would otherwise be endless recursion.
    if (entry.loading) {
        Fail(error, "\"" + entry.name + "\" refers to itself");
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadEntry(entry.name, error);
    if (!bytes) return nullptr;
    std::string source = Name() + ":" + entry.name;
    std::unique_ptr<Object> made;
    // Parsing below may re-enter this method for other entries. The flag must be cleared on each
    // way out, or later loads of this entry would be reported as referring to itself.
    entry.loading = true;
    try {
        switch (entry.kind) {
            case BundleEntryKind::Template: {
                std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
                made = SceneTemplate::Parse(text, source, _resolver.get());
                break;
            }
            case BundleEntryKind::DataAsset: {
                std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
                made = DataAsset::Parse(text, source, _resolver.get());
                break;
            }
            case BundleEntryKind::Picture: {
                int width = 0, height = 0, channels = 0;
                // stb_image takes the length as an int, hence the size test before the cast. Only
                // the header is read at this point, so an oversized picture is turned down before
                // memory for its pixels is needed.
                if (bytes->size() > INT_MAX ||
                    !stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height,
                                           &channels)) {
                    entry.loading = false;
                    Fail(error, source + ": not a picture");
                    return nullptr;
                }
                if (width > _limits.maxPictureSide || height > _limits.maxPictureSide) {
                    entry.loading = false;
                    Fail(error, source + ": the picture is " + std::to_string(width) + " x " +
                                    std::to_string(height) + ", more than " +
                                    std::to_string(_limits.maxPictureSide) + " a side");
                    return nullptr;
                }
                Result<std::unique_ptr<Texture>> image = ImageCodec::Decode(*bytes);
                if (!image) {
                    entry.loading = false;
                    Fail(error, source + ": " + image.Error());
                    return nullptr;
                }
                made = std::move(*image);
                break;
            }
            case BundleEntryKind::Sound: {
                // The clip is loaded under its bare name, "click" for "sfx/click.ogg"; SetName()
                // below then gives it the full entry name, like the other assets.
                std::string stem = std::filesystem::path(entry.name).stem().string();
                Result<std::unique_ptr<AudioClip>> load = AudioClip::Load(*bytes, stem);
                if (!load) {
                    entry.loading = false;
                    Fail(error, source + ": " + load.Error());
                    return nullptr;
                }
                made = std::move(*load);
                break;
            }
            case BundleEntryKind::Text:
                made = std::make_unique<TextAsset>(entry.name, std::move(*bytes));
                break;
        }
    } catch (const std::exception& failure) {
        entry.loading = false;
        Fail(error, failure.what());
        return nullptr;
    }
    entry.loading = false;
    made->SetName(entry.name);
    entry.asset = made.get();
    // Assets that this one referred to were added during parsing, so they stand earlier in the
    // list. Unload() relies on that order.
    _loaded.push_back(std::move(made));
    return entry.asset;
}

Object* Bundle::MakeSprite(Entry& entry, std::string* error) {
    if (entry.sprite) return entry.sprite;
    // The cast holds because LoadAsset() calls this for picture entries only, and those are always
    // made as textures. The texture is cached and added to _loaded before the sprite that uses it.
    auto* texture = static_cast<Texture*>(MakeAsset(entry, error));
    if (!texture) return nullptr;
    std::unique_ptr<Sprite> sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        Vector2(0.5f, 0.5f));
    sprite->SetName(entry.name);
    entry.sprite = sprite.get();
    _loaded.push_back(std::move(sprite));
    return entry.sprite;
}

void Bundle::Unload() {
    // Newest first: a sprite or template goes before the picture it refers to.
    while (!_loaded.empty()) _loaded.pop_back();
    // The entries themselves stay, so AssetNames() and Contains() still answer after unloading,
    // while loads and reads fail for want of an archive.
    for (Entry& entry : _entries) {
        entry.asset = nullptr;
        entry.sprite = nullptr;
    }
    if (_archive) {
        // Discarding closes the archive without writing anything back. Clearing the pointer makes
        // a second call harmless, such as the destructor's after an explicit Unload().
        zip_discard(_archive);
        _archive = nullptr;
    }
}

}  // namespace Engine

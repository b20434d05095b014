#pragma once
// Writes a bundle archive that depends only on its entries: names sorted, every
// time stamp the same, pictures and sounds stored (they are compressed already),
// everything else deflated. The same entries give the same bytes, so a bundle's
// hash changes only when its content does.
//   BundleWriter writer;
//   writer.Add("star.png", pngBytes);
//   Result<std::vector<uint8_t>> archive = writer.Finish();
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

enum class BundleCompression { Store, Deflate };

class BundleWriter {
public:
    // Stored for pictures and sounds, deflated for the rest.
    static BundleCompression DefaultCompression(std::string_view entryName);

    // Replaces an entry of the same name.
    void Add(std::string name, std::vector<uint8_t> bytes);
    void Add(std::string name, std::vector<uint8_t> bytes, BundleCompression compression);
    void AddText(std::string name, std::string_view text);
    size_t Count() const { return _entries.size(); }

    // The archive, or the reason it could not be written.
    Result<std::vector<uint8_t>> Finish() const;

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        BundleCompression compression;
    };
    std::map<std::string, Entry> _entries;  // sorted by name
};

}  // namespace Engine

// libFuzzer target for what the program reads from servers and disks: the
// first byte chooses between a bundle archive (opened with small caps, then
// every entry loaded) and a manifest document (parsed, then looked up).
//   cmake -DCMAKE_CXX_COMPILER=clang++ ... && ninja bundle_fuzz && bin/bundle_fuzz corpus/
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool asManifest = data[0] & 1;
    std::vector<uint8_t> rest(data + 1, data + size);
    if (asManifest) {
        std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        if (auto manifest = Engine::BundleManifest::Parse(text)) {
            for (const std::string& name : manifest->GetAllAssetBundles()) {
                manifest->GetAllDependencies(name);
                Engine::BundleManifest::Check(*manifest->Find(name), rest);
            }
            // What was read must read back the same.
            auto again = Engine::BundleManifest::Parse(manifest->ToJson());
            if (!again || !(*again == *manifest)) __builtin_trap();
        }
        return 0;
    }
    Engine::BundleLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.maxPictureSide = 256;
    auto opened = Engine::Bundle::OpenBytes(std::move(rest), "fuzz", limits);
    if (!opened) return 0;
    std::unique_ptr<Engine::Bundle> bundle = std::move(*opened);
    for (const std::string& name : bundle->AssetNames()) {
        // Sounds need an open mixer; their bytes are still read and checked.
        if (Engine::BundleEntryKindOf(name) == Engine::BundleEntryKind::Sound) {
            bundle->ReadEntry(name);
        } else {
            bundle->LoadAsset(name, Engine::Object::StaticType());
        }
    }
    bundle->Unload();
    return 0;
}

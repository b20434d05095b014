// Speed of loading a content bundle at the engine level: a 2 MB bundle of 40
// pictures (made here, stored as the builder stores pictures) read from disk,
// checked against its manifest entry (size, CRC-32, MD5), opened and decoded
// into 40 textures, then unloaded. BM_LoadBundleFloor does the same reading and
// decoding through plain libzip and stb, with no checks and no objects.
// BM_LoadBundleFromPackage is the game's way: the asset service's
// LoadAssetBundle of the same bundle from the package (its manifest held),
// then its 40 textures, then the unload.
// Goal: BM_LoadBundle and BM_LoadBundleFromPackage at most 1.3 times the floor.
// BM_InstantiateTemplate/500: a world-sized template (500 nodes, 1 500
// components) copied under an active canvas and destroyed; goal at most 1 ms
// and 4 allocations an object (allocs_per_object).
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/app/EngineTypes.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/assets/AssetService.h"
#include "framework/core/Settings.h"
#include "framework/display/ColorBinder.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace {

namespace fs = std::filesystem;

constexpr int PICTURES = 40;
constexpr int WIDTH = 180;
constexpr int HEIGHT = 180;

struct BenchBundle {
    fs::path path;
    Engine::BundleManifestEntry entry;

    BenchBundle() {
        // Gradients under a little noise compress about as well as drawn
        // pictures do: 40 of 180 x 180 make about 2 MB.
        std::mt19937 random(7);
        Engine::BundleWriter writer;
        for (int i = 0; i < PICTURES; ++i) {
            Engine::Texture texture(WIDTH, HEIGHT);
            std::vector<Engine::Color32> pixels(WIDTH * HEIGHT);
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    uint32_t noise = random() & 0x010101;
                    pixels[x + y * WIDTH] = {static_cast<uint8_t>(x + (noise & 0xFF)),
                                             static_cast<uint8_t>(y + ((noise >> 8) & 0xFF)),
                                             static_cast<uint8_t>(i * 6 + (noise >> 16)), 255};
                }
            }
            texture.SetPixels(pixels);
            writer.Add("pictures/p" + std::to_string(i) + ".png", Engine::ImageCodec::EncodePng(texture));
        }
        std::vector<uint8_t> archive = *writer.Finish();
        path = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()) + ".bundle");
        if (!Engine::FileSystem::WriteAllBytes(path, archive))
            throw std::runtime_error("cannot write " + path.string());
        entry = Engine::BundleManifestEntry::Describe("bench/pictures", archive);
    }
    ~BenchBundle() {
        fs::remove(path);
        fs::remove_all(package);
    }

    // The bundle and its manifest as the package holds them.
    fs::path MakePackage() {
        package = fs::temp_directory_path() / ("assets-bench-package-" + std::to_string(::getpid()));
        fs::path bundles = package / "AssetBundles/Linux";
        fs::create_directories(bundles / "bench");
        fs::copy_file(path, bundles / "bench/pictures", fs::copy_options::overwrite_existing);
        Engine::BundleManifest manifest;
        manifest.Add(entry);
        Engine::BundleWriter writer;
        writer.AddText(Engine::BundleManifest::ASSET_NAME, manifest.ToJson());
        if (!Engine::FileSystem::WriteAllBytes(bundles / "Linux", *writer.Finish())) {
            throw std::runtime_error("cannot write the manifest");
        }
        return package;
    }
    fs::path package;
};

const BenchBundle& Shared() {
    static BenchBundle bundle;
    return bundle;
}

void BM_LoadBundle(benchmark::State& state) {
    const BenchBundle& bench = Shared();
    for (auto _ : state) {
        auto bytes = Engine::FileSystem::ReadAllBytes(bench.path);
        if (!Engine::BundleManifest::Check(bench.entry, *bytes).empty()) state.SkipWithError("check failed");
        auto opened = Engine::Bundle::OpenBytes(std::move(*bytes), "bench/pictures");
        if (!opened) {
            state.SkipWithError(opened.Error().c_str());
            break;
        }
        std::unique_ptr<Engine::Bundle> bundle = std::move(*opened);
        int decoded = 0;
        for (const std::string& name : bundle->AssetNames())
            decoded += bundle->LoadAsset<Engine::Texture>(name) != nullptr;
        if (decoded != PICTURES) state.SkipWithError("a picture did not load");
        bundle->Unload();
    }
    state.counters["bundle_bytes"] = static_cast<double>(bench.entry.size);
}
BENCHMARK(BM_LoadBundle)->Unit(benchmark::kMillisecond);

class Host : public Engine::Component {
    ENGINE_TYPE(Host, Engine::Component)
};

void BM_LoadBundleFromPackage(benchmark::State& state) {
    BenchBundle& bench = const_cast<BenchBundle&>(Shared());
    fs::path package = bench.MakePackage();
    Engine::Scene scene;
    Host* host = scene.CreateNode("Main")->AddComponent<Host>();
    Framework::Settings settings;
    settings._allInStreamingAssets = true;
    Framework::Assets::AssetService assets(settings, host);
    assets.SetPackageFolder(package.string());
    assets.LoadManifest(nullptr);  // a package read finishes at once
    if (!assets.IsManifestLoaded()) state.SkipWithError("no manifest");
    for (auto _ : state) {
        int decoded = 0;
        assets.LoadAssetBundle("bench/pictures", [&](Framework::Assets::IAssetLoader* loader) {
            auto* bundle =
                loader && loader->Loaded() ? static_cast<Engine::Bundle*>(loader->GetAsset()) : nullptr;
            if (!bundle) return;
            for (const std::string& name : bundle->AssetNames())
                decoded += bundle->LoadAsset<Engine::Texture>(name) != nullptr;
        });
        if (decoded != PICTURES) {
            state.SkipWithError("the bundle did not load from the package");
            break;
        }
        assets.UnloadCachedAssetBundle("bench/pictures");
    }
}
BENCHMARK(BM_LoadBundleFromPackage)->Unit(benchmark::kMillisecond);

void BM_LoadBundleFloor(benchmark::State& state) {
    const BenchBundle& bench = Shared();
    for (auto _ : state) {
        auto bytes = Engine::FileSystem::ReadAllBytes(bench.path);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        int decoded = 0;
        std::vector<uint8_t> entry;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, i, 0, &stat);
            entry.resize(stat.size);
            zip_file_t* file = zip_fopen_index(archive, i, 0);
            zip_fread(file, entry.data(), entry.size());
            zip_fclose(file);
            int width = 0, height = 0, channels = 0;
            stbi_uc* pixels = stbi_load_from_memory(entry.data(), static_cast<int>(entry.size()), &width,
                                                    &height, &channels, 4);
            decoded += pixels != nullptr;
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
        zip_discard(archive);
        zip_error_fini(&error);
        if (decoded != PICTURES) state.SkipWithError("a picture did not load");
    }
}
BENCHMARK(BM_LoadBundleFloor)->Unit(benchmark::kMillisecond);

// A colour published on the template's root for every node's binder to observe.
class BenchPalette : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(BenchPalette, Framework::Mvvm::ObservableBehaviour)
public:
    BenchPalette() { AddObservable("_color", _color); }
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Color>> _color;
};

// A template of `nodes` nodes (the root and its children), each with a
// rectangle, an image and a colour binder observing the root's palette.
std::string WorldTemplate(int nodes) {
    const std::string components =
        R"([{"type": "RectTransform"}, {"type": "Image"}, {"type": "ColorBinder", "fields": {"_color": )"
        R"({"_component": {"ref": "%ROOT%:BenchPalette"}, "_observableName": "_color"}}})";
    auto node = [&](const std::string& name, const std::string& root, const std::string& extra) {
        std::string text = components;
        text.replace(text.find("%ROOT%"), 6, root);
        return R"({"name": ")" + name + R"(", "components": )" + text + extra + "]";
    };
    std::string children;
    for (int i = 1; i < nodes; ++i) {
        if (!children.empty()) children += ", ";
        children += node("N" + std::to_string(i), ".", "") + "}";
    }
    return R"({"format": 1, "root": )" + node("World", ".", R"(, {"type": "BenchPalette"})") +
           R"(, "children": [)" + children + "]}}";
}

// Instantiated under an active canvas (woken and enabled there), then destroyed.
// allocs_per_object: allocations of one copy and its destruction per component
// of the nodes (the root's palette not counted).
void BM_InstantiateTemplate(benchmark::State& state) {
    static const bool registered = [] {
        Engine::RegisterEngineTypes();
        Framework::RegisterFrameworkTypes();
        Engine::RegisterSerializable<BenchPalette>();
        return true;
    }();
    (void)registered;
    const int nodes = static_cast<int>(state.range(0));
    auto world = Engine::SceneTemplate::Parse(WorldTemplate(nodes), "bench-world.prefab");
    Engine::Scene scene;
    Engine::Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    // The copy must be live and its binders bound to its own palette.
    Engine::Node* probe = Engine::Instantiate(*world, canvas, &scene);
    auto* binder = probe->Children().back()->GetComponent<Framework::Display::ColorBinder>();
    const bool bound = probe->ActiveInHierarchy() && binder &&
                       binder->_color.Component() == probe->GetComponent<BenchPalette>() &&
                       binder->_color.IsSet();
    scene.DestroyImmediate(probe);
    if (!bound) {
        state.SkipWithError("the copy is not live or its binders are not bound");
        return;
    }
    const uint64_t start = Bench::Allocations();
    for (auto _ : state) {
        Engine::Node* copy = Engine::Instantiate(*world, canvas, &scene);
        benchmark::DoNotOptimize(copy);
        scene.DestroyImmediate(copy);
    }
    const double objects = 3.0 * nodes * static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_object"] = static_cast<double>(Bench::Allocations() - start) / objects;
    state.counters["objects"] = 3.0 * nodes;
}
BENCHMARK(BM_InstantiateTemplate)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

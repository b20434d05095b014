// Speed of one frame. Goals: the frame loop over 5 000 nodes and 15 000
// components of which 500 update, without drawing, at most 50 µs and no
// allocation; building the meshes of 500 interface images at most 100 µs and no
// allocation; one whole frame of the samples scene drawn headless at 1280×720
// at most 3 ms (beside it, a plain memset of a frame of that size shows the
// memory floor). Each benchmark reports `allocs_per_iter` from the counting
// allocator below.
//
// Template loading: reading a 500-node interface template from JSON text into
// its prototype (nodes, rectangles, images and texts with their field values),
// beside the JSON parse of the same text alone; goal: the load within 1.5× of
// the parse.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/SampleComponents.h"
#include "engine/anim/Animation.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bundles/BundleFolderResolver.h"
#include "engine/effects/WorldPass.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "framework/app/FrameworkTypes.h"
#include "game/services/GameTypes.h"

namespace {

// ---------------------------------------------------------------------------
// Template loading
// ---------------------------------------------------------------------------

// One interface node: a rectangle, an image and, on every fourth, a text.
nlohmann::json BenchNode(int index) {
    nlohmann::json node = {
        {"name", "Item" + std::to_string(index)},
        {"rect",
         {{"anchorMin", {0, 0}},
          {"anchorMax", {1, 1}},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {index % 17, index % 13}},
          {"sizeDelta", {-4, -4}}}},
    };
    nlohmann::json components = nlohmann::json::array();
    components.push_back({{"type", "Image"},
                          {"fields",
                           {{"_color", "#3080C0FF"},
                            {"_raycastTarget", index % 2 == 0},
                            {"_fillAmount", 0.5},
                            {"_preserveAspect", false}}}});
    if (index % 4 == 0) {
        components.push_back({{"type", "Text"},
                              {"fields",
                               {{"_text", "Label " + std::to_string(index)},
                                {"_fontSize", 24},
                                {"_alignment", "Center"},
                                {"_wordWrapping", true}}}});
    }
    node["components"] = std::move(components);
    return node;
}

// A tree of `count` nodes, four children to a node, breadth first.
std::string TemplateText(int count) {
    std::vector<nlohmann::json> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) nodes.push_back(BenchNode(i));
    // Children are attached from the leaves up, so every node is complete when moved into its parent.
    for (int i = count - 1; i > 0; --i) {
        int parent = (i - 1) / 4;
        nlohmann::json& children = nodes[static_cast<size_t>(parent)]["children"];
        if (children.is_null()) children = nlohmann::json::array();
        children.insert(children.begin(), std::move(nodes[static_cast<size_t>(i)]));
    }
    return nlohmann::json{{"format", 1}, {"root", std::move(nodes[0])}}.dump();
}

void BM_TemplateLoad(benchmark::State& state) {
    Engine::RegisterEngineTypes();
    const std::string text = TemplateText(static_cast<int>(state.range(0)));
    {
        Bench::AllocationCounter counter(state);
        for (auto _ : state) {
            std::unique_ptr<Engine::SceneTemplate> loaded = Engine::SceneTemplate::Parse(text, "bench.json");
            benchmark::DoNotOptimize(loaded.get());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TemplateLoad)->Arg(500)->Unit(benchmark::kMicrosecond);

// The JSON parse of the same text alone: what the load is measured against.
void BM_TemplateJsonParse(benchmark::State& state) {
    const std::string text = TemplateText(static_cast<int>(state.range(0)));
    {
        Bench::AllocationCounter counter(state);
        for (auto _ : state) {
            nlohmann::json document = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(document.size());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TemplateJsonParse)->Arg(500)->Unit(benchmark::kMicrosecond);

// --- frame loop, interface meshes and the headless frame

using Bench::AllocationCounter;

// Three kinds of passive component, and one that updates.
class PassiveA : public Engine::Component {
    ENGINE_TYPE(PassiveA, Engine::Component)
};
class PassiveB : public Engine::Component {
    ENGINE_TYPE(PassiveB, Engine::Component)
};
class Mover : public Engine::Component {
    ENGINE_TYPE(Mover, Engine::Component)
public:
    float _offset = 0;

protected:
    void Update() override { _offset += Engine::Time::DeltaTime(); }
};

void BM_SceneFrame(benchmark::State& state) {
    Engine::Time::Reset();
    Engine::Time::SetFixedStep(1.0 / 60.0);
    const auto nodes = static_cast<int>(state.range(0));
    auto scene = std::make_unique<Engine::Scene>();
    Engine::Node* parent = nullptr;
    for (int i = 0; i < nodes; ++i) {
        // Groups of ten under one parent, so the tree has some depth.
        Engine::Node* node = scene->CreateNode("Node", i % 10 == 0 ? nullptr : parent);
        if (i % 10 == 0) parent = node;
        node->AddComponent<PassiveA>();
        node->AddComponent<PassiveB>();
        if (i % 10 == 0) {
            node->AddComponent<Mover>();
        } else {
            node->AddComponent<PassiveA>();
        }
    }
    scene->Frame();  // the pending Starts
    {
        AllocationCounter counter(state);
        for (auto _ : state) scene->Frame();
    }
    state.counters["updates"] = static_cast<double>(scene->UpdateCount());
    Engine::Time::Reset();
}
BENCHMARK(BM_SceneFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_InterfaceMeshes(benchmark::State& state) {
    Engine::RegisterEngineTypes();
    const auto count = static_cast<int>(state.range(0));
    Engine::Scene scene;
    Engine::Node* root = scene.CreateNode("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    std::vector<Engine::Graphic*> graphics;
    for (int i = 0; i < count; ++i) {
        Engine::Node* node = scene.CreateNode("Image", root);
        node->AddComponent<Engine::RectTransform>()->SetSize({40, 40});
        auto* image = node->AddComponent<Engine::Image>();
        // Every fourth one is a round (radial) fill, as pictures of planets are.
        if (i % 4 == 0) {
            image->SetFillMethod(Engine::FillMethod::Radial360);
            image->SetFillAmount(0.75f);
        }
        graphics.push_back(image);
    }
    for (Engine::Graphic* graphic : graphics) graphic->BuildMesh();  // the meshes' first storage
    {
        AllocationCounter counter(state);
        for (auto _ : state) {
            for (Engine::Graphic* graphic : graphics)
                benchmark::DoNotOptimize(graphic->BuildMesh().vertices.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InterfaceMeshes)->Arg(500)->Unit(benchmark::kMicrosecond);

// The application's start-up, without its frame loop: the samples scene on a
// headless 1280×720 screen.
class HeadlessApp {
public:
    HeadlessApp() {
        _data = std::filesystem::temp_directory_path() / "planets-frame-bench";
        std::filesystem::create_directories(_data);
        Engine::DataPaths::SetPersistentDataPath(_data);
        Engine::PreferencesStore::Configure(Engine::DataPaths::PersistentDataPath());
        Engine::Time::Reset();
        Engine::Time::SetFixedStep(1.0 / 60.0);
        Engine::DisplayOptions options;
        options.mode = Engine::DisplayMode::Headless;
        _display = std::make_unique<Engine::Display>(options);
        _scene = std::make_unique<Engine::Scene>();
        Engine::RegisterEngineTypes();
        Engine::InstallAnimation(*_scene);
        _scene->AddSystem(Engine::FramePhase::Render,
                          [this] { _display->GetRenderer().Clear(Engine::Color(0.13f, 0.16f, 0.29f, 1)); });
        Engine::InstallEffects(*_scene, *_display);
        Engine::InstallUi(*_scene, *_display);
        _events = Engine::InstallInput(*_scene, *_display, &Engine::UiRaycaster::RaycastAll);
        Framework::RegisterFrameworkTypes();
        Game::RegisterGameTypes();
        App::RegisterSampleTypes();
        const std::filesystem::path path =
            Engine::DataPaths::ApplicationDataPath() / "scenes" / "samples.json";
        Engine::Result<std::string> text = Engine::FileSystem::ReadAllText(path);
        if (!text) throw std::runtime_error(text.Error());
        // The start scene names assets of the shipped bundles, as the program resolves
        // them; its clips decode into the mixer's format, so the silent output is open.
        Engine::AudioDeviceOptions audio;
        audio.driver = "dummy";
        _audio = std::make_unique<Engine::AudioDevice>(audio);
        _bundles = std::make_unique<Engine::BundleFolderResolver>(
            Engine::DataPaths::ApplicationDataPath() / "AssetBundles" /
            std::string(Engine::Device::PlatformName()));
        _template = Engine::SceneTemplate::Parse(*text, path.string(), _bundles.get());
        Engine::Instantiate(*_template, nullptr, _scene.get());
    }
    ~HeadlessApp() {
        _scene->Shutdown();
        _events.reset();
        _scene.reset();
        Engine::Time::Reset();
        std::filesystem::remove_all(_data);
    }

    void Frame() {
        _display->PumpEvents();
        _scene->Frame();
        _display->GetRenderer().Present();
    }
    Engine::Display& GetDisplay() { return *_display; }

private:
    std::filesystem::path _data;
    std::unique_ptr<Engine::Display> _display;
    std::unique_ptr<Engine::Scene> _scene;
    std::unique_ptr<Engine::EventSystem> _events;
    std::unique_ptr<Engine::AudioDevice> _audio;
    std::unique_ptr<Engine::BundleFolderResolver> _bundles;
    std::unique_ptr<Engine::SceneTemplate> _template;
};

void BM_HeadlessFrame(benchmark::State& state) {
    HeadlessApp app;
    // Past start-up: services ready, spawned planets in place, glyphs cached.
    for (int i = 0; i < 120; ++i) app.Frame();
    {
        AllocationCounter counter(state);
        for (auto _ : state) app.Frame();
    }
    state.counters["pixels"] =
        static_cast<double>(app.GetDisplay().Width()) * static_cast<double>(app.GetDisplay().Height());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

// Writing every pixel of a 1280×720 frame once: what no drawing can beat.
void BM_FrameMemset(benchmark::State& state) {
    std::vector<uint32_t> frame(1280 * 720);
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(frame.data(), ++value, frame.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(frame.data());
}
BENCHMARK(BM_FrameMemset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

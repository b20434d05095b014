// Frame and loading speed.
//
// Template loading: reading a 500-node interface template from JSON text into
// its prototype (nodes, rectangles, images and texts with their field values),
// beside the JSON parse of the same text alone; goal: the load within 1.5× of
// the parse.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "CountingAllocator.h"
#include "engine/app/EngineTypes.h"
#include "engine/serialize/SceneTemplate.h"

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

}  // namespace

BENCHMARK_MAIN();

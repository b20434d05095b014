// Speed of the display components' per-frame work.
// BM_LayoutGrid/1000: a column in rows of 10 over 1 000 images of 40 × 40,
// stretched over its parent; each iteration resizes the parent (which marks the
// layout dirty) and runs the frame whose late update lays it out. Goal: at most
// 100 µs and no allocation (`allocs_per_iter`); the game's grids hold tens.
// BM_RoundedImageMesh: one rounded image's mesh (36 vertices with the side
// channels) refilled into the mesh it reuses, as the engine does for every
// drawn graphic each frame. Goal: at most 200 ns and no allocation, so 50
// rounded images stay under 10 µs a frame.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/RoundedCornersImage.h"

namespace {

using Bench::AllocationCounter;
using Framework::Display::RectTransformLayout;
using Framework::Display::RoundedCornersImage;

void BM_LayoutGrid(benchmark::State& state) {
    Engine::Scene scene;
    Engine::Node* parent = scene.CreateNode("Panel");
    auto* parentRect = parent->AddComponent<Engine::RectTransform>();
    parentRect->SetSizeDelta({800, 2400});
    Engine::Node* grid = scene.CreateNode("Grid", parent);
    auto* gridRect = grid->AddComponent<Engine::RectTransform>();
    gridRect->SetAnchorMin({0, 0});
    gridRect->SetAnchorMax({1, 1});
    gridRect->SetSizeDelta({0, 0});
    auto* layout = grid->AddComponent<RectTransformLayout>();
    layout->_layoutType = RectTransformLayout::LayoutType::Vertical;
    layout->_gridConstraint = 10;
    layout->_spacing = 4;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Engine::Node* leaf = grid->CreateChild("Leaf");
        leaf->AddComponent<Engine::RectTransform>()->SetSizeDelta({40, 40});
        leaf->AddComponent<Engine::Image>();
    }
    scene.Frame();  // lays the grid out once and settles the frame's own bookkeeping
    parentRect->SetSizeDelta({801, 2400});
    if (!layout->IsDirty()) state.SkipWithError("resizing the parent did not mark the grid dirty");
    scene.Frame();
    float width = 801;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            width = width == 800 ? 801 : 800;
            parentRect->SetSizeDelta({width, 2400});
            scene.Frame();
            benchmark::ClobberMemory();
        }
    }
    if (layout->IsDirty()) state.SkipWithError("the frame did not lay the grid out");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutGrid)->Arg(1000);

void BM_RoundedImageMesh(benchmark::State& state) {
    Engine::Scene scene;
    Engine::Node* node = scene.CreateNode("Rounded");
    node->AddComponent<Engine::RectTransform>()->SetSize({300, 120});
    auto* image = node->AddComponent<RoundedCornersImage>();
    image->_topRight = false;
    Engine::UiMesh mesh;
    image->PopulateMesh(mesh);  // sizes the reused mesh once
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            image->PopulateMesh(mesh);
            benchmark::DoNotOptimize(mesh.vertices.data());
            benchmark::ClobberMemory();
        }
    }
    if (mesh.vertices.size() != RoundedCornersImage::VERTEX_COUNT) state.SkipWithError("not 36 vertices");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundedImageMesh);

}  // namespace

BENCHMARK_MAIN();

// Speed of the interface meshes the display components build: one rounded
// image's mesh (36 vertices with the side channels) refilled into the mesh it
// reuses, as the engine does for every drawn graphic each frame.
// Goal: at most 200 ns and no allocation (`allocs_per_iter`), so 50 rounded
// images stay under 10 µs a frame.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RoundedCornersImage.h"

namespace {

using Bench::AllocationCounter;
using Framework::Display::RoundedCornersImage;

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

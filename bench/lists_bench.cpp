// Speed of the pooling list: a vertical clamped list of one-line items, about
// 15 of them in view, scrolled 1.5 items a frame down the whole list and back,
// each step followed by a scene frame without rendering. Goals: at most 100 µs
// a frame anywhere in the list, no allocation (`allocs_per_iter`), and no
// instance created after the first sweep (`instances_created`).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "framework/binders/PoolingListBinder.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"

namespace {

using namespace Framework::Mvvm;
using Framework::Binders::PoolingListBinder;

constexpr float ITEM_HEIGHT = 40;
constexpr float VIEW_HEIGHT = 600;

// Owns the list the binder shows. The pointer has no initialiser, and the benchmark later calls
// Set through it, so it relies on AddObservable in the constructor to fill it. The name registered
// there must match the one given to Observer.
class Lines : public ObservableBehaviour {
    ENGINE_TYPE(Lines, ObservableBehaviour)
public:
    Lines() { AddObservable("_lines", _lines); }
    std::shared_ptr<ObservableList<int32_t>> _lines;
};

Engine::RectTransform* AddRect(Engine::Node* node, Engine::Vector2 anchor, Engine::Vector2 pivot,
                               Engine::Vector2 size) {
    auto* rect = node->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}

void BM_ListBinderScroll(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    Engine::Scene scene;
    auto* lines = scene.CreateNode("Lines")->AddComponent<Lines>();
    Engine::Node* viewportNode = scene.CreateNode("Viewport");
    // The viewport's pivot and the content's anchor and pivot are all at the top edge, so the
    // content's y is the distance scrolled: 0 shows the first line, and larger values show later
    // ones.
    AddRect(viewportNode, {0.5f, 0.5f}, {0.5f, 1}, {400, VIEW_HEIGHT});
    auto* scroll = viewportNode->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::MovementType::Clamped);
    // Without inertia the content does not coast on between frames; the benchmark sets each
    // position itself.
    scroll->SetInertia(false);
    Engine::Node* contentNode = viewportNode->CreateChild("Content");
    auto* content = AddRect(contentNode, {0.5f, 1}, {0.5f, 1}, {400, 0});
    scroll->SetContent(content);
    Engine::Node* lineNode = scene.CreateNode("Line");
    AddRect(lineNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, ITEM_HEIGHT});
    auto* lineTemplate = lineNode->AddComponent<IntVM>();
    auto* binder = contentNode->AddComponent<PoolingListBinder>();
    binder->_scrollRect = scroll;
    binder->_listObserver = Observer(lines, "_lines");
    binder->_templates = {{lineTemplate, 0}};
    auto list = std::make_shared<List<int32_t>>();
    for (int32_t i = 0; i < count; ++i) list->Items.push_back(i);
    // Set after the binder has its scroll view, observer and template, so the frame below starts
    // with everything wired.
    lines->_lines->Set(list);
    scene.Frame();

    // The largest scroll offset: 10000 lines give 400000 - 600 = 399400. The list needs at least
    // 17 lines, since with less than one step of travel a turn in `advance` would land outside the
    // range.
    const float end = static_cast<float>(count) * ITEM_HEIGHT - VIEW_HEIGHT;
    const float step = 1.5f * ITEM_HEIGHT;
    float position = 0;
    float direction = 1;
    // A step past either end is taken back and replaced by one the other way. From 399360 the next
    // position would be 399420, beyond 399400, so it becomes 399420 - 120 = 399300; from 0, -60
    // becomes 60.
    auto advance = [&] {
        position += direction * step;
        if (position > end || position < 0) {
            direction = -direction;
            position += 2 * direction * step;
        }
        content->SetAnchoredPosition({0, position});
        scene.Frame();
    };
    // The first sweep down and back fills the pool.
    for (float p = 0; p <= end; p += step) advance();
    while (position > step) advance();
    // By now the `for` loop has made 6657 steps, the last of which turned at the bottom, and the
    // `while` loop has come back up to 60. Instances made so far are left out of the reported
    // number.
    int32_t createdBefore = binder->_countAllInstantiated;
    {
        // The inner block ends the counter's life right after the loop, before the counters below
        // are filled in.
        Bench::AllocationCounter allocations(state);
        for (auto _ : state) advance();
    }
    state.counters["instances_created"] =
        benchmark::Counter(static_cast<double>(binder->_countAllInstantiated - createdBefore));
    state.counters["instances_live"] = benchmark::Counter(static_cast<double>(binder->VisibleItems().size()));
    // One item here is one scroll step with its frame, not one line of the list.
    state.SetItemsProcessed(state.iterations());
}
// The argument is the number of lines, read through state.range(0).
BENCHMARK(BM_ListBinderScroll)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

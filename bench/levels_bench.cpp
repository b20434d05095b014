// Speed of a sorting level's frame. Goal: one frame's framework logic (the
// event system with a held, moving pointer, twelve wiggling drag-and-drop
// items of which one is dragged, the sorting level judging each drag) at most
// 1 ms, without drawing. Reports `allocs_per_iter` from the counting allocator.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRaycaster.h"
#include "framework/display/ScreenSizeHelper.h"
#include "game/levels/DragAndDropItemVMBinder.h"
#include "game/levels/SortingLevel.h"

namespace {

using Engine::Vector2;

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// Both anchors sit on the parent's {0, 0} corner, so the position counts from that corner and the
// size does not stretch with the parent. The pivot keeps its default. Callers that need other
// anchors, such as the items below, change them on the returned rectangle.
Engine::RectTransform* AddRect(Engine::Node* parent, const std::string& name, Vector2 centre, Vector2 size) {
    Engine::Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    node->AddComponent<Engine::Image>();
    return rect;
}

void BM_SortingLevelFrame(benchmark::State& state) {
    // Screen, ScreenSizeHelper and Time hold process-wide state, so it is set before the scene is
    // built and reset once the inner block has destroyed the scene.
    Engine::Screen::Set(WIDTH, HEIGHT);
    Framework::Display::ScreenSizeHelper::SetWidth(WIDTH);
    Framework::Display::ScreenSizeHelper::SetHeight(HEIGHT);
    Engine::Time::Reset();
    // Every frame advances the game's clock by 1/60 s however long it really took, so each
    // iteration has the same time step to work with.
    Engine::Time::SetFixedStep(1.0 / 60);
    {
        Engine::Scene scene;
        // Declared before the event system, which is given its address, so that it is destroyed
        // after it.
        Engine::SimulatedInput pointer;
        Engine::EventSystem system(scene, &Engine::UiRaycaster::RaycastAll);
        system.SetInputSource(&pointer);
        Engine::Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<Engine::RectTransform>();
        auto* canvas = canvasNode->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        // The reference equals the screen size, so positions given to AddRect also serve as
        // pointer positions: the press at {150, 300} lands on the first slot.
        canvas->SetReferenceResolution({WIDTH, HEIGHT});
        canvas->UpdateCanvas();

        auto* level = scene.CreateNode("Level")->AddComponent<Game::Levels::SortingLevel>();
        for (int32_t id = 0; id < 2; ++id) {
            Engine::Node* container =
                AddRect(canvasNode, "Basket", {300.0f + 480 * id, 1600}, {300, 300})->GetNode();
            level->_containers.push_back({id, container});
        }
        // The first number repeats a basket id from the loop above, the second is the item's own:
        // id 5 gives {1, 5}, and each basket gets six items.
        for (int32_t id = 0; id < 12; ++id) level->_allItemsIds.push_back({id % 2, id});
        // Baskets and ids have to be in place before this frame; the level's Items() are read only
        // after it.
        scene.Frame();

        std::vector<Game::Levels::DragAndDropItemVMBinder*> items;
        for (size_t i = 0; i < 12; ++i) {
            // Four columns and three rows; i / 4 is an integer division. Item 5 goes to {400,
            // 550}, item 11 to {900, 800}.
            const Vector2 slot{150.0f + 250 * static_cast<float>(i % 4),
                               300.0f + 250 * static_cast<float>(i / 4)};
            Engine::Node* slotNode = AddRect(canvasNode, "Slot", slot, {180, 180})->GetNode();
            Engine::Node* itemNode = AddRect(slotNode, "Item", {0, 0}, {180, 180})->GetNode();
            auto* rect = itemNode->GetComponent<Engine::RectTransform>();
            // AddRect anchored the item to the slot's corner; with the anchors in the middle, its
            // position {0, 0} means the slot's centre.
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            auto* binder = itemNode->AddComponent<Game::Levels::DragAndDropItemVMBinder>();
            binder->SetModel(level->Items()->At(i));
            binder->_sortingLevel = level;
            items.push_back(binder);
        }
        // The first item, picked up and moved a little past the drag threshold.
        Vector2 at{150, 300};
        // Press and move get a frame each, so the event system meets the press first and the
        // movement as a later change.
        pointer.PressMouseButton(Engine::MouseButton::Left, at);
        scene.Frame();
        at.y += 30;
        pointer.MoveMouse(at);
        scene.Frame();

        Bench::AllocationCounter allocations(state);
        float step = 2;
        for (auto _ : state) {
            // Back and forth, far from the baskets: the level judges every move.
            at.x += step;
            // From 150 the pointer climbs to 222, turns, falls to 78 and turns again. The step
            // after a turn is back inside the limits, so the direction cannot flip twice in a row,
            // and the pointer moves in every iteration.
            if (at.x > 220 || at.x < 80) step = -step;
            pointer.MoveMouse(at);
            scene.Frame();
        }
        // Had the drag ended or the item been sorted, the loop would have timed a cheaper frame,
        // so the result is reported as an error instead.
        if (!items.front()->IsMoving() || items.front()->Model()->Done()) {
            state.SkipWithError("the first item is not being dragged");
        }
        benchmark::DoNotOptimize(items.back()->WiggleTime());
        // Ends the drag with one more frame while the level and its items still exist.
        pointer.ReleaseMouseButton(Engine::MouseButton::Left, at);
        scene.Frame();
    }
    Framework::Display::ScreenSizeHelper::Reset();
    Engine::Screen::Reset();
    Engine::Time::Reset();
}
BENCHMARK(BM_SortingLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * CreateItems hides the level's containers, gives each group of the phase one of them at random,
 * and passes containers and placeholders to MoveObject, which sets up a tween and starts a routine
 * to drive it. The items come back in placeholder order, group by group. _movers keeps one tweener
 * per node, so a node that returns in a later phase has its old move stopped and its tweener used
 * again.
 */
#include "game/levels/JellyfishSorting.h"

#include <cstddef>
#include <numeric>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweenerExtensionTransform.h"
#include "framework/utils/ListExtensions.h"
#include "game/levels/DragAndDropItemVM.h"
#include "game/levels/DynamicPosition.h"
#include "game/levels/SortingLevel.h"

namespace Game::Levels {

namespace {
using Framework::Tweens::TweenerExtensionMisc;
using Framework::Tweens::TweenerExtensionTransform;
using Framework::Tweens::TweenerManager;

template <class T>
T* GetOrAdd(Engine::Node& node) {
    if (T* found = node.GetComponent<T>()) return found;
    return node.AddComponent<T>();
}

void Tint(Engine::Node& node, Engine::Color color) {
    GetOrAdd<Framework::Display::ColorMultiplier>(node)->SetColor(color);
}

// Starts on the frame after the move was set up, so the whole delay is waited.
Engine::Routine Drive(TweenerManager* tweener) {
    // The tweener is held by a bare pointer, so it has to outlive this routine.
    while (tweener->IsTweening()) {
        co_await Engine::NextFrame{};
        tweener->Update();
    }
}
}  // namespace

void JellyfishSorting::DescribeFields(Engine::Fields<JellyfishSorting>& fields) {
    fields.Add<&JellyfishSorting::_colors>("_colors")
        .Add<&JellyfishSorting::_placeholders>("_placeholders")
        .Add<&JellyfishSorting::_phases>("_phases")
        .Add<&JellyfishSorting::_colorId>("_colorId");
}

JellyfishSorting::JellyfishSorting() = default;
JellyfishSorting::~JellyfishSorting() = default;

void JellyfishSorting::Awake() {
    CustomItemCreator::Awake();
    // Shuffled once, so later phases carry on through the same order, with _colorId keeping the
    // place between calls.
    Framework::Utils::ListExtensions::Shuffle(_colors);
}

void JellyfishSorting::OnDestroy() {
    // The routines drive the tweeners: they end before the tweeners go.
    for (Mover& mover : _movers) StopRoutine(mover.routine);
    CustomItemCreator::OnDestroy();
}

std::vector<std::shared_ptr<DragAndDropItemModel>> JellyfishSorting::CreateItems() {
    auto* level = GetComponent<SortingLevel>();
    if (!level) {
        Engine::Log::Error("[Levels] {} has no sorting level for its jellyfish", GetNode()->Path());
        return {};
    }
    const std::vector<TransformId>& containers = level->Containers();
    // Every container is hidden first, because only those that get a group are shown again, by
    // MoveObject.
    for (const TransformId& container : containers) {
        if (container.Transform) container.Transform->SetActive(false);
    }
    // Indices are shuffled so that the level's own list keeps its order. If order comes out as {2,
    // 0, 1}, group 0 takes containers[2], and no container entry serves two groups in one phase.
    std::vector<size_t> order(containers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    Framework::Utils::ListExtensions::Shuffle(order);

    std::vector<std::shared_ptr<DragAndDropItemModel>> items;
    const int32_t phase = level->CurrentPhase();
    // A phase with no entry in _phases yields no items and leaves the containers hidden.
    if (phase < 0 || static_cast<size_t>(phase) >= _phases.size()) return items;

    const std::vector<Group>& groups = _phases[static_cast<size_t>(phase)].Groups;
    size_t placeholder = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g >= order.size()) {
            Engine::Log::Error(
                "[Levels] {}: phase {} has {} groups but only {} containers; the rest stay out",
                GetNode()->Path(), phase, groups.size(), order.size());
            break;
        }
        const TransformId& container = containers[order[g]];
        const Group& group = groups[g];
        const Engine::Color color = NextColor();
        if (Engine::Node* node = container.Transform.Get()) {
            PrepareContainer(node, color);
            // The container shares its delay with the first placeholder of its group. When the
            // first group has two positions, the second starts at placeholder 2, so its container
            // and that slot both wait 0.4 s.
            MoveObject(node, group.ContainerPosition, static_cast<float>(placeholder) * STAGGER_SECONDS);
        }
        for (size_t j = 0; j < group.Positions.size(); ++j) {
            const size_t c = placeholder + j;
            Engine::Node* slot = c < _placeholders.size() ? _placeholders[c].Get() : nullptr;
            if (!slot) {
                Engine::Log::Error("[Levels] {}: no placeholder {} (there are {}); its item is left out",
                                   GetNode()->Path(), c, _placeholders.size());
                continue;
            }
            auto item = std::make_shared<DragAndDropItemModel>();
            item->ContainerId = container.Id;
            items.push_back(std::move(item));
            Tint(*slot, color);
            MoveObject(slot, group.Positions[j], static_cast<float>(c) * STAGGER_SECONDS);
        }
        // Counts skipped slots too, so a missing placeholder does not shift the ones used by later
        // groups.
        placeholder += group.Positions.size();
    }
    return items;
}

Engine::Color JellyfishSorting::NextColor() {
    if (_colors.empty()) {
        Engine::Log::Error("[Levels] {} has no colours; its jellyfish stay untinted", GetNode()->Path());
        return Engine::Color::White();
    }
    // Wraps round at the end and also catches an out-of-range starting value in the field. With
    // three colours the index runs 0, 1, 2, and the stored 3 then becomes 0.
    if (_colorId < 0 || static_cast<size_t>(_colorId) >= _colors.size()) _colorId = 0;
    return _colors[static_cast<size_t>(_colorId++)];
}

void JellyfishSorting::PrepareContainer(Engine::Node* container, Engine::Color color) {
    if (auto* positions = container->GetComponent<DynamicPosition>()) positions->Reset();
    for (const std::unique_ptr<Engine::Node>& child : container->Children()) {
        if (child->GetComponent<DragAndDropItemVM>()) Engine::Destroy(child.get());
    }
    Tint(*container, color);
}

void JellyfishSorting::MoveObject(Engine::Node* node, Engine::Vector2 position, float delay) {
    if (!node) return;
    // Alpha and position are set before the node is activated, so it does not flash at its old
    // place. Only the height changes during the glide: a target y of 200 starts from 900, while
    // -100 or 0 starts from -900.
    GetOrAdd<Engine::CanvasGroup>(*node)->SetAlpha(0);
    node->SetLocalPosition({position.x, position.y > 0 ? OFF_SCREEN_Y : -OFF_SCREEN_Y, 0});

    // Movers of nodes gone with an earlier phase are dropped.
    for (Mover& gone : _movers) {
        if (!gone.node) StopRoutine(gone.routine);
    }
    // Erasing frees the tweeners, so the routines using them have to be stopped in the loop above
    // first.
    std::erase_if(_movers, [](const Mover& gone) { return !gone.node; });
    Mover* mover = nullptr;
    for (Mover& existing : _movers) {
        if (existing.node.Get() == node) mover = &existing;
    }
    if (mover) {
        // Without this stop, the old routine and the new one would both update the same tweener.
        StopRoutine(mover->routine);
        mover->tweener->StopTween(false);
    } else {
        // The unique_ptr keeps the tweener's address steady when _movers grows, so routines
        // already running keep a valid pointer.
        mover = &_movers.emplace_back(
            Mover{Engine::Ref<Engine::Node>(node), std::make_unique<TweenerManager>(node), {}});
    }
    TweenerManager& tweener = *mover->tweener;
    TweenerExtensionTransform::MoveTo(tweener, position.x, position.y, 0);
    TweenerExtensionMisc::CanvasGroupAlpha(tweener, 1).Tween(MOVE_SECONDS, delay);
    // Started after Tween, because Drive ends at once when nothing is tweening.
    mover->routine = StartRoutine(Drive(&tweener));
    if (!node->ActiveSelf()) node->SetActive(true);
}

// The tweener stays owned by its mover, so the pointer is good only until MoveObject drops that
// entry or this component goes.
const TweenerManager* JellyfishSorting::MoverOf(const Engine::Node* node) const {
    for (const Mover& mover : _movers) {
        if (mover.node.Get() == node) return mover.tweener.get();
    }
    return nullptr;
}

}  // namespace Game::Levels

#pragma once
// The jellyfish level's item making: each phase swims in a few groups, each a
// container (a jellyfish of one colour) with its little ones around it. The
// containers are drawn at random, every group takes the next of the
// (shuffled) colours, tints its container and the placeholders of its items,
// and everything glides in from off screen one after the other, 0.2 s apart.
//   Phase {Groups: [{ContainerPosition: [-300, 200], Positions: [[-400, -100], [-200, -100]]}, …]}
// Placeholder c shows the c-th item of the phase.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "framework/tweens/TweenerManager.h"
#include "game/levels/CustomItemCreator.h"

namespace Game::Levels {

class SortingLevel;

class JellyfishSorting : public CustomItemCreator {
    ENGINE_TYPE(JellyfishSorting, CustomItemCreator)

public:
    // Off-screen height things move in from, on the side of their target.
    static constexpr float OFF_SCREEN_Y = 900;
    static constexpr float MOVE_SECONDS = 1.5f;
    // Between one thing moving in and the next.
    static constexpr float STAGGER_SECONDS = 0.2f;

    struct Group {
        ENGINE_RECORD(Group, void)
        static void DescribeFields(Engine::Fields<Group>& fields) {
            fields.Add<&Group::ContainerPosition>("ContainerPosition").Add<&Group::Positions>("Positions");
        }
        Engine::Vector2 ContainerPosition;
        std::vector<Engine::Vector2> Positions;
    };
    struct Phase {
        ENGINE_RECORD(Phase, void)
        static void DescribeFields(Engine::Fields<Phase>& fields) { fields.Add<&Phase::Groups>("Groups"); }
        std::vector<Group> Groups;
    };

    static void DescribeFields(Engine::Fields<JellyfishSorting>& fields);

    JellyfishSorting();
    ~JellyfishSorting() override;

    std::vector<std::shared_ptr<DragAndDropItemModel>> CreateItems() override;

    // Fades the node in while it glides from off screen (above when the
    // target is above the middle, else below) to `position`, after `delay`.
    void MoveObject(Engine::Node* node, Engine::Vector2 position, float delay);
    // The tween moving the node in, or null when none was started for it.
    const Framework::Tweens::TweenerManager* MoverOf(const Engine::Node* node) const;

    std::vector<Engine::Color> _colors;
    std::vector<Engine::Ref<Engine::Node>> _placeholders;
    std::vector<Phase> _phases;
    int32_t _colorId = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Mover {
        Engine::Ref<Engine::Node> node;
        std::unique_ptr<Framework::Tweens::TweenerManager> tweener;
        Engine::RoutineHandle routine;
    };

    Engine::Color NextColor();
    // Resets the container, drops the previous phase's items and tints it.
    void PrepareContainer(Engine::Node* container, Engine::Color color);

    std::vector<Mover> _movers;
};

}  // namespace Game::Levels

#pragma once
// Drifts a lobby cloud to the right by `_speed` scene units every frame (per
// frame, not per second) and brings it back in from the left once it has left
// the screen by 200 units. Each cloud draws its own speed when it starts, from
// the game's shared generator, so a replayed session drifts the same way.
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Game::Worlds {

class CloudMover : public Engine::Component {
    ENGINE_TYPE(CloudMover, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<CloudMover>& fields) {
        fields.Add<&CloudMover::_speed>("_speed");
    }

    static constexpr float MIN_SPEED = 0.05f;
    static constexpr float MAX_SPEED = 0.25f;
    // How far beyond the screen's edge a cloud travels before it wraps.
    static constexpr float OFF_SCREEN_MARGIN = 200;

    // Moves the node one frame's step, wrapping at the right edge.
    void Move();

    float _speed = 0;

protected:
    void Start() override;
    void Update() override { Move(); }
};

}  // namespace Game::Worlds

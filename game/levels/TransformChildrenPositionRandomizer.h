#pragma once
// Shuffles where its children stand: when it is created, the children's world
// positions are dealt out again in a random order (the shared shuffle, so a
// replayed session deals them the same way). Item slots of a level use it so
// that items never appear in the same order twice.
#include "engine/scene/Component.h"

namespace Game::Levels {

class TransformChildrenPositionRandomizer : public Engine::Component {
    ENGINE_TYPE(TransformChildrenPositionRandomizer, Engine::Component)

protected:
    void Awake() override;
};

}  // namespace Game::Levels

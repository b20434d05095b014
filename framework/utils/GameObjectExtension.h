#pragma once
// Helpers on scene nodes used across the game logic.
//   GameObjectExtension::SetSafeActive(_trophy, model->Completed);
namespace Engine {
class Node;
}

namespace Framework::Utils {

class GameObjectExtension {
public:
    GameObjectExtension() = delete;

    // Switches the node only when its own active state differs, so enable and
    // disable hooks do not run for nothing; an absent node is skipped.
    static void SetSafeActive(Engine::Node* node, bool active);
};

}  // namespace Framework::Utils

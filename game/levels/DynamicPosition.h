#pragma once
// Drop points of a container: each item dropped into it asks for the next
// one, so items land side by side instead of on top of each other.
//   Vector3 target = container->GetNextPosition();   // world position of _positions[_n++]
// Past the last point the container's own position is given (and the content
// error logged), so an extra item still lands inside the container.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"

namespace Game::Levels {

class DynamicPosition : public Engine::Component {
    ENGINE_TYPE(DynamicPosition, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<DynamicPosition>& fields) {
        fields.Add<&DynamicPosition::_positions>("_positions");
    }

    Engine::Vector3 GetNextPosition();
    void Reset() { _n = 0; }
    const std::vector<Engine::Ref<Engine::Node>>& Positions() const { return _positions; }
    // The index of the next point.
    int32_t NextIndex() const { return _n; }

    std::vector<Engine::Ref<Engine::Node>> _positions;

private:
    int32_t _n = 0;
};

}  // namespace Game::Levels

#pragma once
// Gives a node an authored rectangle to measure by (in its own units, relative
// to its origin), in place of what its rectangle or renderer would report: a
// picture with a transparent margin, or an empty node that stands for an area.
// TransformExtension::GetBounds reads it first.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Utils {

class BoundsOverride : public Engine::Component {
    ENGINE_TYPE(BoundsOverride, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<BoundsOverride>& fields) {
        fields.Add<&BoundsOverride::rect>("rect");
    }

    Engine::Rect rect;
};

}  // namespace Framework::Utils

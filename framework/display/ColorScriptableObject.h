#pragma once
// A named colour as a data asset, so content shares one palette entry.
#include "engine/core/Math.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Display {

class ColorScriptableObject : public Engine::DataAsset {
    ENGINE_TYPE(ColorScriptableObject, Engine::DataAsset)
public:
    static void DescribeFields(Engine::Fields<ColorScriptableObject>& fields) {
        fields.Add<&ColorScriptableObject::Color>("Color");
    }

    Engine::Color Color = Engine::Color::White();
};

}  // namespace Framework::Display

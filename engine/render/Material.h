#pragma once
// A material: the name of an effect ("shader") and named float and colour
// properties that content and code set by name ("_Hue", "_BlurAmountX",
// "_Color"). Components share a material or take their own copy
// (`Instantiate()`); `Effect()` turns a material into the CPU-side picture
// effect that a blit applies.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Material : public DataAsset {
    ENGINE_TYPE(Material, DataAsset)
public:
    static void DescribeFields(Fields<Material>& fields);

    // Shader names with a built-in effect.
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* BLUR = "Blur";          // _BlurAmountX, _BlurAmountY (fractions of the size)
    static constexpr const char* HSV = "HSV";            // _Hue (degrees), _Sat, _Val (multipliers)
    static constexpr const char* MULTIPLY = "Multiply";  // _Color

    const std::string& Shader() const { return _shader; }
    bool HasProperty(std::string_view name) const;
    // Reading a property the material does not have throws KeyNotFoundError naming it.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    // Setting adds the property when the material has none of that name.
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color color);

    // An independent copy named "<name> (Instance)".
    std::unique_ptr<Material> Instantiate() const;
    // The picture effect of this material's shader (none for Default).
    BlitEffect Effect() const;

    std::string _shader = DEFAULT;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

}  // namespace Engine

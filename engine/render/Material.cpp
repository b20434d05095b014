/*
 * Keeps a material's shader name and its properties in two separate maps, floats and colours, and
 * builds a picture effect from them. Effect picks the ImageEffects function by shader name and
 * binds the current property values into a callable that Renderer::Blit runs on CPU pixels.
 */
#include "engine/render/Material.h"

#include "engine/render/ImageEffects.h"

namespace Engine {

// A new field has to be added here and also in Instantiate(), which copies the fields one by one.
void Material::DescribeFields(Fields<Material>& fields) {
    fields.Add<&Material::_shader>("_shader").Add<&Material::_floats>("_floats").Add<&Material::_colors>(
        "_colors");
}

bool Material::HasProperty(std::string_view name) const {
    return _floats.find(std::string(name)) != _floats.end() ||
           _colors.find(std::string(name)) != _colors.end();
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(std::string(name));
    if (it == _floats.end())
        throw KeyNotFoundError("Material " + Name() + " has no float property " + std::string(name));
    return it->second;
}

Color Material::GetColor(std::string_view name) const {
    auto it = _colors.find(std::string(name));
    if (it == _colors.end())
        throw KeyNotFoundError("Material " + Name() + " has no colour property " + std::string(name));
    return it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = _floats.find(std::string(name));
    if (it == _floats.end())
        _floats.emplace(std::string(name), value);
    else
        it->second = value;
}

void Material::SetColor(std::string_view name, Color color) {
    auto it = _colors.find(std::string(name));
    if (it == _colors.end())
        _colors.emplace(std::string(name), color);
    else
        it->second = color;
}

std::unique_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_unique<Material>();
    // Copying a copy adds the suffix again: "Glow (Instance)" becomes "Glow (Instance)
    // (Instance)".
    copy->SetName(Name() + " (Instance)");
    copy->_shader = _shader;
    copy->_floats = _floats;
    copy->_colors = _colors;
    return copy;
}

// The lambdas capture plain values, not the material, so an effect may outlive it and does not
// follow later property changes.
BlitEffect Material::Effect() const {
    auto number = [this](const char* name, float fallback) {
        return HasProperty(name) ? GetFloat(name) : fallback;
    };
    if (_shader == BLUR) {
        float x = number("_BlurAmountX", 0), y = number("_BlurAmountY", 0);
        return [x, y](const Texture& source, Texture& destination) {
            ImageEffects::Blur(source, destination, x, y);
        };
    }
    if (_shader == HSV) {
        // These fallbacks are neutral: no turn, and both multipliers 1.
        float h = number("_Hue", 0), s = number("_Sat", 1), v = number("_Val", 1);
        return [h, s, v](const Texture& source, Texture& destination) {
            // ShiftHsv works in place, so the source is copied into the destination first; Blur
            // above writes its destination itself.
            destination.Resize(source.Width(), source.Height());
            destination.SetPixels(source.PixelView());
            ImageEffects::ShiftHsv(destination, h, s, v);
        };
    }
    if (_shader == MULTIPLY) {
        Color color = _colors.count("_Color") ? _colors.find("_Color")->second : Color::White();
        return [color](const Texture& source, Texture& destination) {
            destination.Resize(source.Width(), source.Height());
            destination.SetPixels(source.PixelView());
            ImageEffects::Multiply(destination, color);
        };
    }
    // Default and unknown shader names alike give an empty effect, which Blit treats as a plain
    // copy.
    return nullptr;
}

}  // namespace Engine

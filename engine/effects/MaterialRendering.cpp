/*
 * Decides how a material alters a draw and keeps the textures its pixel effects produce. Resolve
 * takes the tint first, then folds a plain HSV darkening into it, sets up a vertex shift for an
 * untextured draw, or asks Processed for a filtered copy. Processed looks in a cache keyed by the
 * instance ids of texture and material, and blits again when the recorded inputs differ. The
 * texture handed back may belong to that cache, so draw with it before the cache is cleared. Once
 * the hook is installed, interface graphics take the same path through ApplyToInterface.
 */
#include "engine/effects/MaterialRendering.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// Everything of a material that decides what its effect makes.
struct MaterialState {
    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    // Floats compare exactly, so even a tiny property change makes a kept copy stale.
    bool operator==(const MaterialState&) const = default;
};

MaterialState StateOf(const Material& material) {
    return {material._shader, material._floats, material._colors};
}

// The key holds only ids, so the two Refs are what tells PruneDead that a texture or material is
// gone.
struct CacheEntry {
    Ref<TextureBase> source;
    Ref<Material> material;
    // Compared by address only, never followed.
    const Renderer* renderer = nullptr;
    uint64_t sourceVersion = 0;
    MaterialState state;
    std::unique_ptr<RenderTexture> processed;  // null when processing failed
};

using CacheKey = std::pair<uint64_t, uint64_t>;  // texture, material

std::map<CacheKey, CacheEntry>& Cache() {
    static std::map<CacheKey, CacheEntry> cache;
    return cache;
}

// Runs when a new key is added or the copies are counted, so a cache hit pays for no sweep.
void PruneDead() {
    std::erase_if(Cache(), [](const auto& item) {
        return item.second.source.IsNull() || item.second.material.IsNull();
    });
}

// A render texture carries no record of when it was drawn into, so its copy is
// never taken as current.
uint64_t VersionOf(const TextureBase& texture) {
    if (const auto* picture = dynamic_cast<const Texture*>(&texture)) return picture->AppliedVersion();
    static uint64_t renderTextureVersion = 0;
    // The first call gives 2^63 + 1, the next 2^63 + 2, so the version test in Processed fails and
    // the blit runs again for each draw.
    return ++renderTextureVersion | (uint64_t{1} << 63);
}

// These shaders need pixels recomputed; with another shader, Resolve applies the "_Color" tint
// alone.
bool ShiftsPixels(const Material& material) {
    return material.Shader() == Material::HSV || material.Shader() == Material::BLUR;
}

float FloatOr(const Material& material, const char* name, float fallback) {
    return material.HasProperty(name) ? material.GetFloat(name) : fallback;
}

const TextureBase* Processed(Renderer& renderer, const Material& material, const TextureBase& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return &texture;
    CacheKey key{texture.InstanceId(), material.InstanceId()};
    uint64_t version = VersionOf(texture);
    MaterialState state = StateOf(material);
    auto found = Cache().find(key);
    if (found != Cache().end()) {
        CacheEntry& entry = found->second;
        bool current = entry.renderer == &renderer && entry.sourceVersion == version && entry.state == state;
        if (current && !entry.processed) return &texture;  // failed before: do not retry every frame
        // A copy made by a renderer that has gone since has lost its pixels.
        if (current && entry.processed->IsCreated()) return entry.processed.get();
    } else {
        PruneDead();
        found = Cache().emplace(key, CacheEntry{}).first;
    }
    CacheEntry& entry = found->second;
    // The inputs are recorded before the blit is tried, so a failure is remembered against exactly
    // these values.
    entry.source = const_cast<TextureBase*>(&texture);
    entry.material = const_cast<Material*>(&material);
    entry.renderer = &renderer;
    entry.sourceVersion = version;
    entry.state = std::move(state);
    try {
        // A copy of the right size is drawn over in place, which saves an allocation and keeps its
        // address.
        if (!entry.processed || entry.processed->Width() != texture.Width() ||
            entry.processed->Height() != texture.Height()) {
            entry.processed = std::make_unique<RenderTexture>(texture.Width(), texture.Height());
            entry.processed->SetName(texture.Name() + " (" + material.Shader() + ")");
        }
        entry.processed->SetFilterMode(texture.GetFilterMode());
        renderer.Blit(texture, *entry.processed, material.Effect());
        return entry.processed.get();
    } catch (const std::exception& error) {
        Log::Error("Material {} could not process texture {}: {}", material.Name(), texture.Name(),
                   error.what());
        // A null copy is the mark of failure that the lookup above checks for.
        entry.processed.reset();
        return &texture;
    }
}

// The hook passes the material as a plain Object; one that is not a Material leaves the draw
// alone. Vertices are tinted in place.
const TextureBase* ApplyToInterface(Renderer& renderer, const Object& material, const TextureBase* texture,
                                    std::span<Vertex> vertices) {
    const auto* asMaterial = dynamic_cast<const Material*>(&material);
    if (!asMaterial) return texture;
    MaterialDraw draw = MaterialRendering::Resolve(renderer, asMaterial, texture);
    // A white tint without a shift skips the loop, sparing each colour a conversion to floats and
    // back.
    if (draw.ChangesVertices()) {
        for (Vertex& vertex : vertices) vertex.color = draw.Apply(vertex.color);
    }
    return draw.texture;
}

}  // namespace

// The shift comes before the tint, as in a textured draw, where the vertex colours multiply an
// already shifted picture.
Color32 MaterialDraw::Apply(Color32 color) const {
    Color result = color.ToColor();
    if (shiftHsv) result = ImageEffects::ShiftHsv(result, hue, saturation, value);
    return Color32::FromColor(result * multiply);
}

MaterialDraw MaterialRendering::Resolve(Renderer& renderer, const Material* material,
                                        const TextureBase* texture) {
    MaterialDraw draw;
    draw.texture = texture;
    if (!material) return draw;
    // Read ahead of the early returns, so the tint applies whatever the shader.
    if (auto tint = material->_colors.find("_Color"); tint != material->_colors.end())
        draw.multiply = tint->second;
    if (!ShiftsPixels(*material)) return draw;
    if (texture && material->Shader() == Material::HSV) {
        // A lone value factor of at most 1 scales every pixel's channels alike,
        // which the vertex colours do exactly: brightness tweens then reprocess
        // no picture.
        const float hue = FloatOr(*material, "_Hue", 0);
        const float value = FloatOr(*material, "_Val", 1);
        // Whole turns count as no shift: a hue of 720 passes, 30 does not.
        if (std::fmod(hue, 360.0f) == 0 && FloatOr(*material, "_Sat", 1) == 1 && value >= 0 && value <= 1) {
            // With a "_Color" red of 0.5 and a "_Val" of 0.4 the red factor becomes 0.2; the last
            // factor of 1 keeps the alpha.
            draw.multiply = draw.multiply * Color(value, value, value, 1);
            return draw;
        }
    }
    if (texture) {
        draw.texture = Processed(renderer, *material, *texture);
    } else if (material->Shader() == Material::HSV) {
        // No pixels exist to filter here, so the shift is left to Apply. An untextured blur falls
        // through with only its tint.
        draw.shiftHsv = true;
        draw.hue = FloatOr(*material, "_Hue", 0);
        draw.saturation = FloatOr(*material, "_Sat", 1);
        draw.value = FloatOr(*material, "_Val", 1);
    }
    return draw;
}

void MaterialRendering::InstallInterfaceHook() {
    UiDrawContext::SetMaterialHook(&ApplyToInterface);
}

size_t MaterialRendering::CachedCount() {
    PruneDead();
    return Cache().size();
}

// The cache owns the copies, so a MaterialDraw resolved earlier must not be used after this.
void MaterialRendering::ClearCache() {
    Cache().clear();
}

}  // namespace Engine

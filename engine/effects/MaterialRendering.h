#pragma once
// Applies a material when something is drawn, on the CPU or through vertex
// colours: "_Color" multiplies the vertex colours (exact, since they multiply
// the texture); the hue/saturation/value and blur shaders draw a processed copy
// of the texture instead, made once per texture, material and their contents
// and kept until either changes. Untextured draws take the HSV shift on their
// vertex colours, which is exact for them.
//   MaterialDraw draw = MaterialRendering::Resolve(renderer, material, texture);
//   for (Vertex& v : vertices) v.color = draw.Apply(v.color);
//   renderer.DrawTriangles(draw.texture, vertices);
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

// How one material changes one draw.
struct MaterialDraw {
    const TextureBase* texture = nullptr;  // what to draw with (the processed copy, or the original)
    Color multiply = Color::White();       // the material's "_Color"
    bool shiftHsv = false;                 // shift the vertex colours (untextured HSV draws)
    float hue = 0, saturation = 1, value = 1;

    bool ChangesVertices() const { return shiftHsv || multiply != Color::White(); }
    Color32 Apply(Color32 color) const;
};

class MaterialRendering {
public:
    // Null material: the texture as it is. A texture that cannot be processed
    // (a failed effect) is drawn as it is, with an error logged once for it.
    static MaterialDraw Resolve(Renderer& renderer, const Material* material, const TextureBase* texture);

    // Makes interface graphics draw through their materials the same way
    // (InstallEffects does it for the application).
    static void InstallInterfaceHook();

    // Processed copies currently kept.
    static size_t CachedCount();
    // Drops every processed copy (and the ones whose texture or material is gone).
    static void ClearCache();
};

}  // namespace Engine

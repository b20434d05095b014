#pragma once
// Pictures of the scene as the screen would show it: every enabled camera's
// world pass, then the interface, drawn off-screen at the screen's size and
// scaled into a picture of the size asked for. Also the blit of a picture
// through a material (the blur behind popups):
//   auto snapshot = CameraCapture::Render(scene, renderer, CameraCapture::WidthForHeight(aspect, 128), 128);
//   CameraCapture::Blit(renderer, *snapshot, scratch, blurMaterial);
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {

class Renderer;
class Scene;

class CameraCapture {
public:
    // Replaces the contents of `target`: the background, then each enabled
    // camera's world in tree order, then the interface.
    static void Render(Scene& scene, Renderer& renderer, RenderTexture& target,
                       Color background = Color::Black());
    // A new picture of the given size; throws ArgumentError unless both sides are positive.
    static std::unique_ptr<RenderTexture> Render(Scene& scene, Renderer& renderer, int width, int height,
                                                 Color background = Color::Black());
    // The same, read back into a readable RGBA texture.
    static std::unique_ptr<Texture> RenderToTexture(Scene& scene, Renderer& renderer, int width, int height,
                                                    Color background = Color::Black());

    // The width of a picture `height` pixels high with the screen's aspect
    // (width over height), rounded up: ceil(aspect × height), at least 1.
    static int WidthForHeight(float aspect, int height);

    // Copies `source` into `destination` through the material's effect
    // (a plain copy for a material without one).
    static void Blit(Renderer& renderer, const TextureBase& source, RenderTexture& destination,
                     const Material& material);
};

}  // namespace Engine

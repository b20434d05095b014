#include "engine/effects/CameraCapture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/effects/WorldPass.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void CameraCapture::Render(Scene& scene, Renderer& renderer, RenderTexture& target, Color background) {
    // Cameras and canvases place things in screen pixels, so the scene is drawn
    // at the screen's size first; drawing it into a separate picture also keeps
    // a target that is itself on screen (a backdrop showing the last snapshot)
    // from being drawn into itself.
    RenderTexture screen(std::max(Screen::Width(), 1), std::max(Screen::Height(), 1));
    screen.SetName("Camera capture");
    renderer.PushTarget(screen);
    try {
        renderer.Clear(background);
        for (Camera* camera : scene.FindAll<Camera>()) {
            if (camera->IsActiveAndEnabled()) WorldPass::Render(scene, renderer, *camera);
        }
        UiSystem::Render(scene, renderer);
    } catch (...) {
        renderer.PopTarget();
        throw;
    }
    renderer.PopTarget();
    renderer.Blit(screen, target);
}

std::unique_ptr<RenderTexture> CameraCapture::Render(Scene& scene, Renderer& renderer, int width, int height,
                                                     Color background) {
    if (width <= 0 || height <= 0) {
        throw ArgumentError(fmt::format("A camera picture needs a positive size, not {}x{}", width, height));
    }
    auto target = std::make_unique<RenderTexture>(width, height);
    target->SetName("Camera picture");
    Render(scene, renderer, *target, background);
    return target;
}

std::unique_ptr<Texture> CameraCapture::RenderToTexture(Scene& scene, Renderer& renderer, int width,
                                                        int height, Color background) {
    std::unique_ptr<RenderTexture> picture = Render(scene, renderer, width, height, background);
    auto texture = std::make_unique<Texture>(width, height);
    texture->SetName("Camera picture");
    renderer.ReadPixels(*picture, *texture);
    return texture;
}

int CameraCapture::WidthForHeight(float aspect, int height) {
    if (height <= 0 || !(aspect > 0)) return 1;
    // A little slack so that an aspect like 16 / 9 × 9 does not round up past 16.
    return std::max(1, static_cast<int>(std::ceil(aspect * static_cast<float>(height) - 1e-4f)));
}

void CameraCapture::Blit(Renderer& renderer, const TextureBase& source, RenderTexture& destination,
                         const Material& material) {
    renderer.Blit(source, destination, material.Effect());
}

}  // namespace Engine

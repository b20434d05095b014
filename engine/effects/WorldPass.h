#pragma once
// Draws the scene's world renderers (sprites, particles) through a camera:
// lowest sorting order first, then the farthest from the camera first, then
// tree order. The application installs it once, after the clear-screen system
// and before the interface, so the interface is drawn over the world:
//   InstallEffects(scene, display);  // world through the main camera each frame
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

class Camera;
class Display;
class Renderer;
class WorldRenderer;

class WorldPass {
public:
    // The active and enabled renderers of the scene, in the order they are drawn.
    static std::vector<WorldRenderer*> DrawOrder(Scene& scene, const Camera& camera);
    // A renderer that throws is logged and the others still draw.
    static void Render(Scene& scene, Renderer& renderer, const Camera& camera);
    // Through the main camera; nothing is drawn without one.
    static void RenderMain(Scene& scene, Renderer& renderer);
};

// Adds the world pass to the scene's Render phase and lets interface graphics
// draw through their materials. The display must outlive the scene's frames.
void InstallEffects(Scene& scene, Display& display);

}  // namespace Engine

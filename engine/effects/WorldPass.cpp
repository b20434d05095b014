/*
 * Draws the world from a system in the Render phase, which looks up the main camera, sorts the
 * renderers and lets them draw one by one through a single WorldDrawContext. Camera and order are
 * worked out anew on each run, so a change to either shows the next time.
 */
#include "engine/effects/WorldPass.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/effects/MaterialRendering.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/render/Display.h"
#include "engine/ui/Camera.h"

namespace Engine {

std::vector<WorldRenderer*> WorldPass::DrawOrder(Scene& scene, const Camera& camera) {
    struct Entry {
        WorldRenderer* renderer;
        float depth;
    };
    std::vector<Entry> entries;
    for (WorldRenderer* renderer : scene.FindAll<WorldRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // Depth is measured at the node's position, not over the renderer's bounds, and stored so
        // that the sort need not project again.
        entries.push_back({renderer, camera.WorldToScreenPoint(renderer->GetNode()->Position()).z});
    }
    // Given (order 0, depth 5), (order 0, depth 9) and (order 1, depth 20), the depths are drawn
    // as 9, 5, 20. A stable sort keeps full ties in the order FindAll gave.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) {
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        }
        return a.depth > b.depth;
    });
    std::vector<WorldRenderer*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) ordered.push_back(entry.renderer);
    return ordered;
}

void WorldPass::Render(Scene& scene, Renderer& renderer, const Camera& camera) {
    WorldDrawContext context(renderer, camera);
    for (WorldRenderer* worldRenderer : DrawOrder(scene, camera)) {
        try {
            worldRenderer->Render(context);
        } catch (const std::exception& error) {
            // One faulty renderer must not keep the rest of the world from drawing.
            Log::Exception(error, worldRenderer->GetNode()->Path() + " (" +
                                      std::string(worldRenderer->GetType().Name()) + ")");
        }
    }
}

void WorldPass::RenderMain(Scene& scene, Renderer& renderer) {
    if (const Camera* camera = Camera::Main()) Render(scene, renderer, *camera);
}

void InstallEffects(Scene& scene, Display& display) {
    MaterialRendering::InstallInterfaceHook();
    // The system below holds plain pointers and asks the display for its renderer on each run.
    Display* shown = &display;
    Scene* running = &scene;
    scene.AddSystem(FramePhase::Render,
                    [shown, running] { WorldPass::RenderMain(*running, shown->GetRenderer()); });
}

}  // namespace Engine

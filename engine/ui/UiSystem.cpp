/*
 * Hooks the interface into a scene's frame. InstallUi adds a layout system, which copies the
 * display's measurements into Screen before UiSystem::Layout uses them, and a render system, which
 * walks the graphics and draws them through one shared context.
 */
#include "engine/ui/UiSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/MethodTable.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {
class DrawVisitor : public UiVisitor {
public:
    explicit DrawVisitor(Renderer& renderer) : _renderer(renderer), _context(renderer) {}

    void Visit(Graphic& graphic, const UiVisitState& state) override {
        // Fully faded graphics are skipped for drawing only; the raycast visitor does not look at
        // alpha, so they can still be hit.
        if (state.group.alpha <= 0) return;
        if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
        if (state.clipped) _renderer.PushClip(state.clip);
        // Set again for each graphic, because camera and group alpha can differ from one to the
        // next.
        _context.SetView(state.camera, state.group.alpha);
        // Catching here also lets control reach PopClip, so a failed draw does not leave its clip
        // on the renderer for later graphics.
        try {
            graphic.Draw(_context);
        } catch (const std::exception& error) {
            // One faulty graphic must not keep the rest of the interface from drawing.
            Log::Exception(error,
                           graphic.GetNode()->Path() + " (" + std::string(graphic.GetType().Name()) + ")");
        }
        if (state.clipped) _renderer.PopClip();
    }

private:
    Renderer& _renderer;
    UiDrawContext _context;
};
}  // namespace

void RegisterUiTypes() {
    RegisterComponent<RectTransform>();
    RegisterComponent<Canvas>();
    RegisterComponent<Camera>();
    RegisterComponent<CanvasGroup>();
    RegisterComponent<RectMask>();
    RegisterComponent<Graphic>();
    RegisterComponent<Image>();
    RegisterComponent<RawImage>();
    RegisterComponent<HitGraphic>();
    RegisterComponent<Text>();
    RegisterSerializable<TextGradient>();
}

void UiSystem::Layout(Scene& scene) {
    // Root canvases are updated before the rectangles, and requested rebuilds run last, on
    // refreshed rectangles.
    for (Canvas* canvas : scene.FindAll<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvas->UpdateCanvas();
    }
    // Catches rectangles moved or re-parented while they heard nothing (inactive ones).
    for (RectTransform* rect : scene.FindAll<RectTransform>()) rect->Refresh();
    LayoutRebuilder::RebuildRequested();
}

void UiSystem::Render(Scene& scene, Renderer& renderer) {
    DrawVisitor visitor(renderer);
    UiTraversal::Walk(scene, visitor);
}

void InstallUi(Scene& scene, Display& display) {
    // Fills Screen at once, so code running before the first layout phase already reads this
    // display's size.
    Screen::Update(display);
    Display* shown = &display;
    Scene* running = &scene;
    scene.AddSystem(FramePhase::Layout, [shown, running] {
        Screen::Update(*shown);
        UiSystem::Layout(*running);
    });
    scene.AddSystem(FramePhase::Render,
                    [shown, running] { UiSystem::Render(*running, shown->GetRenderer()); });
}

}  // namespace Engine

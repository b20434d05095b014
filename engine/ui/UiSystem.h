#pragma once
// Puts the interface into a scene's frame: the layout pass (screen facts,
// canvas sizes and placement, rectangles, requested layout rebuilds) in the
// Layout phase and the drawing of every canvas in the Render phase. The
// application installs it once after registering the types:
//   RegisterUiTypes();                 // from RegisterEngineTypes()
//   InstallUi(scene, display);         // after the clear-screen system
#include "engine/scene/Scene.h"

namespace Engine {

class Display;
class Renderer;

// Registers the interface components and records so content can name them.
void RegisterUiTypes();

// The display must outlive the scene's frames.
void InstallUi(Scene& scene, Display& display);

class UiSystem {
public:
    // The layout pass, for a scene without a display (Screen as it is set).
    static void Layout(Scene& scene);
    // Draws every canvas of the scene in drawing order.
    static void Render(Scene& scene, Renderer& renderer);
};

}  // namespace Engine

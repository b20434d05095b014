/*
 * Passes each colour the observer reports to one component of the node. Start subscribes OnColor;
 * the first colour looks up the target, which _visualComponent keeps for later colours until that
 * reference is empty. OnDestroy disposes the observer.
 */
#include "framework/display/ColorBinder.h"

#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "framework/display/ColorMultiplier.h"

namespace Framework::Display {

void ColorBinder::DescribeFields(Engine::Fields<ColorBinder>& fields) {
    fields.Add<&ColorBinder::_color>("_color");
}

void ColorBinder::Start() {
    _color.AddListener<Engine::Color>(
        Engine::Delegate<void(const Engine::Color&)>::Bind<&ColorBinder::OnColor>(this));
}

void ColorBinder::OnDestroy() {
    _color.Dispose();
}

void ColorBinder::FindVisual() {
    Engine::Node* node = GetNode();
    Engine::Component* visual = node->GetComponent<Engine::Graphic>();
    if (!visual) visual = node->GetComponent<Engine::WorldRenderer>();
    if (!visual) visual = node->GetComponent<ColorMultiplier>();
    // Reached without a graphic or renderer on the node, so the added multiplier has nothing of
    // its own to tint and hands the colour on to the children.
    if (!visual) visual = node->AddComponent<ColorMultiplier>();
    _visualComponent = visual;
}

void ColorBinder::OnColor(const Engine::Color& color) {
    if (!_visualComponent) FindVisual();
    Engine::Component* visual = _visualComponent.Get();
    // The sprite test must come before the WorldRenderer one: FindVisual finds sprites as
    // WorldRenderers, so that branch would otherwise catch them.
    if (auto* graphic = dynamic_cast<Engine::Graphic*>(visual)) {
        graphic->SetColor(color);
    } else if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(visual)) {
        sprite->SetColor(color);
    } else if (auto* multiplier = dynamic_cast<ColorMultiplier*>(visual)) {
        multiplier->SetColor(color);
    } else if (auto* renderer = dynamic_cast<Engine::WorldRenderer*>(visual)) {
        const Engine::Material* shared = renderer->SharedMaterial();
        if (shared && shared->HasProperty(ColorMultiplier::COLOR) &&
            shared->GetColor(ColorMultiplier::COLOR) != color) {
            renderer->GetMaterial()->SetColor(ColorMultiplier::COLOR, color);
        }
    }
}

}  // namespace Framework::Display

/*
 * Computes a tint and an HSV shift for a node's visual and pushes both down the tree.
 * SetColor(color) stores the tint, rebuilds the ancestor list if it is stale, writes the product
 * through the virtual SetColor(), then has each child do the same with its own stored tint. SetHsv
 * takes a similar path, but MultiplyHSV climbs the parents at each call instead of using the list.
 * The visual's own values are captured before the first write, so repeated writes don't compound.
 */
#include "framework/display/ColorMultiplier.h"

#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Framework::Display {

void ColorMultiplier::DescribeFields(Engine::Fields<ColorMultiplier>& fields) {
    // The captured values are described together with their flags. A captured value whose flag was
    // lost would be replaced at the next write by a colour that is already tinted.
    fields.Add<&ColorMultiplier::_hasVisualComponent>("_hasVisualComponent")
        .Add<&ColorMultiplier::_localComponentColor>("_localComponentColor")
        .Add<&ColorMultiplier::_color>("_color")
        .Add<&ColorMultiplier::_localColorDidSet>("_localColorDidSet")
        .Add<&ColorMultiplier::_stopHere>("_stopHere")
        .Add<&ColorMultiplier::_localComponentHSV>("_localComponentHSV")
        .Add<&ColorMultiplier::_hsv>("_hsv")
        .Add<&ColorMultiplier::_localHSVDidSet>("_localHSVDidSet");
}

void ColorMultiplier::OnEnable() {
    // Runs on a first enable or after a move to another parent, applying the stored tint with a
    // fresh ancestor list. If SetColor has already built the list, nothing is redone.
    if (!_ancestorsKnown) SetColor(_color);
}

void ColorMultiplier::OnParentChanged() {
    // Only marks the list stale; the next SetColor(color) rebuilds it, whether called directly, by
    // an ancestor's push or by OnEnable.
    _ancestorsKnown = false;
}

void ColorMultiplier::Initialize() {
    _isInitialized = true;
    DefineVisualComponent();
}

void ColorMultiplier::DefineVisualComponent() {
    Engine::Node* node = GetNode();
    Engine::Component* visual = node->GetComponent<Engine::Graphic>();
    if (!visual) visual = node->GetComponent<Engine::WorldRenderer>();
    if (dynamic_cast<Engine::HitGraphic*>(visual)) visual = nullptr;
    _visualComponent = visual;
    _hasVisualComponent = visual != nullptr;
}

void ColorMultiplier::CollectAncestors() {
    _parentsColorMultiplier.clear();
    for (Engine::Node* above = GetNode()->Parent(); above; above = above->Parent()) {
        if (auto* multiplier = above->GetComponent<ColorMultiplier>())
            _parentsColorMultiplier.emplace_back(multiplier);
    }
    _ancestorsKnown = true;
}

template <class Apply>
void ColorMultiplier::ForEachChildMultiplier(Apply&& apply) {
    // Ends the downward push only. CollectAncestors doesn't look at this flag, so a multiplier
    // further down that recomputes itself still includes the tints above this node.
    if (_stopHere) return;
    Engine::Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        Engine::Node* child = node->Child(i);
        auto* multiplier = child->GetComponent<ColorMultiplier>();
        if (!multiplier) multiplier = child->AddComponent<ColorMultiplier>();
        // A multiplier added here may not know this one yet.
        multiplier->_ancestorsKnown = false;
        apply(*multiplier);
    }
}

void ColorMultiplier::SetColor(Engine::Color color) {
    if (!_isInitialized) Initialize();
    if (!_ancestorsKnown) CollectAncestors();
    _color = color;
    if (_hasVisualComponent && _visualComponent) {
        // Must run before the flag is set: SetColor() captures the visual's own colour only while
        // the flag is false.
        SetColor();
        _localColorDidSet = true;
    }
    // Passing the child its own stored tint leaves that tint unchanged and only recomputes the
    // product with the new ancestors.
    ForEachChildMultiplier([](ColorMultiplier& child) { child.SetColor(child._color); });
}

// Starts from the captured colour, not the one now shown. With a captured red of 0.8, a tint of
// 0.5 and one ancestor at 0.5, red becomes 0.5 × 0.8 × 0.5 = 0.2, however often it is written.
// Ancestors that no longer exist are skipped.
Engine::Color ColorMultiplier::MultiplyColor() const {
    Engine::Color product = _color * _localComponentColor;
    for (const auto& ancestor : _parentsColorMultiplier) {
        if (const ColorMultiplier* multiplier = ancestor.Get()) product = product * multiplier->_color;
    }
    return product;
}

void ColorMultiplier::SetColor() {
    Engine::Component* visual = _visualComponent.Get();
    if (auto* graphic = dynamic_cast<Engine::Graphic*>(visual)) {
        if (!_localColorDidSet) _localComponentColor = graphic->GetColor();
        graphic->SetColor(MultiplyColor());
    } else if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(visual)) {
        if (!_localColorDidSet) _localComponentColor = sprite->GetColor();
        sprite->SetColor(MultiplyColor());
    } else if (auto* renderer = dynamic_cast<Engine::WorldRenderer*>(visual)) {
        const Engine::Material* shared = renderer->SharedMaterial();
        if (!shared || !shared->HasProperty(COLOR)) return;
        if (!_localColorDidSet) _localComponentColor = shared->GetColor(COLOR);
        const Engine::Color product = MultiplyColor();
        if (product != shared->GetColor(COLOR)) renderer->GetMaterial()->SetColor(COLOR, product);
    }
}

void ColorMultiplier::SetHsv(Engine::Vector3 hsv) {
    if (!_isInitialized) Initialize();
    _hsv = hsv;
    auto* graphic = dynamic_cast<Engine::Graphic*>(_visualComponent.Get());
    auto* material = graphic ? dynamic_cast<Engine::Material*>(graphic->MaterialForRendering()) : nullptr;
    // A material lacking one of the three properties is left alone, but the shift is still stored
    // and pushed on, as the children's materials may have them.
    if (material && material->HasProperty(HUE) && material->HasProperty(SAT) && material->HasProperty(VAL)) {
        if (!_localHSVDidSet) {
            _localComponentHSV = {material->GetFloat(HUE), material->GetFloat(SAT), material->GetFloat(VAL)};
        }
        const Engine::Vector3 shifted = MultiplyHSV();
        material->SetFloat(HUE, shifted.x);
        material->SetFloat(SAT, shifted.y);
        material->SetFloat(VAL, shifted.z);
        _localHSVDidSet = true;
    }
    ForEachChildMultiplier([](ColorMultiplier& child) { child.SetHsv(child._hsv); });
}

// Hue adds up while saturation and value multiply: a captured (10, 1, 1) shifted by (30, 0.5, 1)
// under a parent whose result is (20, 0.5, 1) gives (60, 0.25, 1). The climb ends at the first
// parent without a multiplier, whereas the colour's ancestor list reaches past such gaps.
Engine::Vector3 ColorMultiplier::MultiplyHSV() const {
    Engine::Vector3 result{_localComponentHSV.x + _hsv.x, _localComponentHSV.y * _hsv.y,
                           _localComponentHSV.z * _hsv.z};
    Engine::Node* parent = GetNode()->Parent();
    const ColorMultiplier* above = parent ? parent->GetComponent<ColorMultiplier>() : nullptr;
    if (above) {
        const Engine::Vector3 inherited = above->MultiplyHSV();
        result = {result.x + inherited.x, result.y * inherited.y, result.z * inherited.z};
    }
    return result;
}

void ColorMultiplier::EnableHSVMaterial(const Engine::Material& material) {
    for (Engine::Graphic* graphic : GetNode()->GetComponentsInChildren<Engine::Graphic>(true)) {
        const auto* current = dynamic_cast<const Engine::Material*>(graphic->MaterialForRendering());
        // SetHsv writes straight into the material it finds, so a separate instance keeps one
        // graphic's shift from showing on the others.
        if (!current || current->Shader() != material.Shader())
            graphic->SetOwnMaterial(material.Instantiate());
    }
}

}  // namespace Framework::Display

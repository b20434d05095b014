#pragma once
// A hierarchical tint. A node's tint multiplies the colour of its own visual
// (interface graphic, sprite, renderer material) and of every tinted
// descendant; setting it recomputes the subtree, adding multipliers to
// children that have none, unless `_stopHere`. An HSV shift (hue in degrees,
// saturation and value factors) goes to graphics whose material reads "_Hue",
// "_Sat" and "_Val" (see EnableHSVMaterial).
//   node->GetComponent<ColorMultiplier>()->SetColor(Color(0.5f, 0.5f, 0.5f, 1));  // dims the subtree
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Display {

class ColorMultiplier : public Engine::Component {
    ENGINE_TYPE(ColorMultiplier, Engine::Component)
public:
    static constexpr const char* HUE = "_Hue";
    static constexpr const char* SAT = "_Sat";
    static constexpr const char* VAL = "_Val";
    static constexpr const char* COLOR = "_Color";
    static constexpr Engine::Vector3 IDENTITY_HSV{0, 1, 1};

    static void DescribeFields(Engine::Fields<ColorMultiplier>& fields);

    // Property `color`: this node's own tint.
    Engine::Color GetColor() const { return _color; }
    void SetColor(Engine::Color color);
    // Property `hsv`: hue shift (degrees), saturation factor, value factor.
    Engine::Vector3 GetHsv() const { return _hsv; }
    void SetHsv(Engine::Vector3 hsv);
    // Marks the visual's own colour as captured or to be captured again.
    void SetColorDidSet(bool didSet) { _localColorDidSet = didSet; }

    // This tint × the visual's own colour × every tinted ancestor's tint.
    Engine::Color MultiplyColor() const;
    // The visual's own HSV shifted by this node's and, while they have one, its parents'.
    Engine::Vector3 MultiplyHSV() const;
    // Gives every graphic below (inactive ones too) without `material`'s
    // shader its own copy of `material`.
    void EnableHSVMaterial(const Engine::Material& material);

    // Finds the visual to tint: the node's graphic, else its renderer; an
    // invisible hit graphic, or nothing, means none.
    virtual void DefineVisualComponent();
    // Writes MultiplyColor() to the visual, capturing its own colour the first time.
    virtual void SetColor();

    Engine::Component* VisualComponent() const { return _visualComponent.Get(); }
    bool HasVisualComponent() const { return _hasVisualComponent; }

    bool _hasVisualComponent = true;
    Engine::Color _localComponentColor = Engine::Color::White();
    Engine::Color _color = Engine::Color::White();
    bool _localColorDidSet = false;
    bool _stopHere = false;
    Engine::Vector3 _localComponentHSV = IDENTITY_HSV;
    Engine::Vector3 _hsv = IDENTITY_HSV;
    bool _localHSVDidSet = false;

protected:
    void OnEnable() override;
    void OnParentChanged() override;
    void Initialize();

    Engine::Ref<Engine::Component> _visualComponent;
    bool _isInitialized = false;

private:
    void CollectAncestors();
    template <class Apply>
    void ForEachChildMultiplier(Apply&& apply);

    // The tinted ancestors, nearest first; rebuilt when the parent changes.
    std::vector<Engine::Ref<ColorMultiplier>> _parentsColorMultiplier;
    bool _ancestorsKnown = false;
};

}  // namespace Framework::Display

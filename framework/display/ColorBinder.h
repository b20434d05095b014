#pragma once
// Shows an observed colour on the node's visual as it is, without
// multiplying: a graphic's or sprite's colour, a ColorMultiplier's tint (added
// when the node has no other visual), or a renderer material's "_Color".
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Display {

class ColorBinder : public Engine::Component {
    ENGINE_TYPE(ColorBinder, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<ColorBinder>& fields);

    void OnColor(const Engine::Color& color);

    Mvvm::Observer _color;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FindVisual();

    Engine::Ref<Engine::Component> _visualComponent;
};

}  // namespace Framework::Display

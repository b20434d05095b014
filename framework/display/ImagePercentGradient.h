#pragma once
// Colours the node's image from a gradient at an observed percentage (0..1),
// e.g. a progress bar going from red to green.
#include "engine/anim/CurveValues.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Image.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Display {

class ImagePercentGradient : public Engine::Component {
    ENGINE_TYPE(ImagePercentGradient, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<ImagePercentGradient>& fields);

    void OnPercent(const float& percent);

    Mvvm::Observer _percent;
    Engine::Gradient _gradient;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Framework::Display

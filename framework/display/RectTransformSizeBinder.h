#pragma once
// Sets its rectangle's size delta from observed floats, one observer an axis
// (either may be left unbound). It follows the values that come after it
// starts; the value current at that moment is left to the authored size.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Display {

class RectTransformSizeBinder : public Engine::Component {
    ENGINE_TYPE(RectTransformSizeBinder, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<RectTransformSizeBinder>& fields);

    void OnWidth(const float& width);
    void OnHeight(const float& height);

    Mvvm::Observer _width;
    Mvvm::Observer _height;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    // Set while the listeners are added, whose first call brings the current value.
    bool _attaching = false;
};

}  // namespace Framework::Display

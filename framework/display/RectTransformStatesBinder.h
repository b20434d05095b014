#pragma once
// Sets placement values of its node's interface rectangle when a case applies:
// anchored position, rotation, scale, pivot, anchors, size delta and edge
// insets, each only when its name is exposed. AnchorMaxX can also come from an
// observed float ("AnchorMaxX_Observer"), applied after the authored number.
#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Display {

struct RectTransformStatesBinderProperties : Binders::StatesBinderBase::PropertiesBase {
    ENGINE_RECORD(RectTransformStatesBinderProperties, Binders::StatesBinderBase::PropertiesBase)
    static void DescribeFields(Engine::Fields<RectTransformStatesBinderProperties>& fields);

    float AnchoredPositionX = 0;
    float AnchoredPositionY = 0;
    float RotationZ = 0;
    float ScaleX = 0;
    float ScaleY = 0;
    float PivotX = 0;
    float PivotY = 0;
    float AnchorMinX = 0;
    float AnchorMinY = 0;
    float AnchorMaxX = 0;
    Mvvm::Observer AnchorMaxX_Observer;
    float AnchorMaxY = 0;
    float Width = 0;
    float Height = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
    float TopMargin = 0;
    float BottomMargin = 0;
};

class RectTransformStatesBinder : public Binders::StatesBinder<RectTransformStatesBinderProperties> {
    ENGINE_TYPE(RectTransformStatesBinder, Binders::StatesBinder<RectTransformStatesBinderProperties>)
public:
    using Properties = RectTransformStatesBinderProperties;

protected:
    void Start() override;
    void OnProperties(Properties& properties) override;

    // The node's rectangle, found when the binder starts or on first use.
    Engine::Ref<Engine::RectTransform> _target;
};

}  // namespace Framework::Display

#pragma once
// Publishes "_overlap": whether two interface rectangles' world boxes share an
// area this frame (touching edges do not count). Binders show a hint or enable
// a drop while a dragged item covers its target.
#include <memory>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/RectTransform.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Display {

class RectTransformsOverlapCheck : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(RectTransformsOverlapCheck, Mvvm::ObservableBehaviour)
public:
    RectTransformsOverlapCheck();
    static void DescribeFields(Engine::Fields<RectTransformsOverlapCheck>& fields);

    const std::shared_ptr<Mvvm::Observable<bool>>& Overlap() const { return _overlap; }

    Engine::Ref<Engine::RectTransform> _rectTransform1;
    Engine::Ref<Engine::RectTransform> _rectTransform2;

protected:
    void Update() override;

private:
    std::shared_ptr<Mvvm::Observable<bool>> _overlap;
};

}  // namespace Framework::Display

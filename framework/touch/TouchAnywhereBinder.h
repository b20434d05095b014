#pragma once
// Publishes "_isPressed": true in every frame something presses anywhere, a
// finger, a key or mouse button, the input module's input or a replayed press,
// so content can react to any touch (skip a cut scene, hide a hint).
#include <memory>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Touch {

class TouchAnywhereBinder : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TouchAnywhereBinder, Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<TouchAnywhereBinder>& fields);

    TouchAnywhereBinder();

    bool IsPressed() const { return _isPressed->Value(); }

protected:
    void Update() override;

private:
    std::shared_ptr<Mvvm::Observable<bool>> _isPressed;
};

}  // namespace Framework::Touch

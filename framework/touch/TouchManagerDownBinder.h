#pragma once
// Invokes an action when its node's touch goes down.
// It sits on the node of a TouchManager and joins the manager's down chain when
// it starts; the content binds `_actionObserver` to an action of a view model.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class TouchManagerDownBinder : public Engine::Component {
    ENGINE_TYPE(TouchManagerDownBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<TouchManagerDownBinder>& fields);

    virtual void OnTouchDown();

    Mvvm::ActionObserver _actionObserver;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<TouchManager> _touchManager;
};

}  // namespace Framework::Touch

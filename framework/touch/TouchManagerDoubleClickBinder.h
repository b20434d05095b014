#pragma once
// Invokes an action when its node is clicked twice in quick succession.
// It sits on the node of a TouchManager and joins the manager's up chain when
// it starts; the content binds `_actionObserver` to an action of a view model.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class TouchManagerDoubleClickBinder : public Engine::Component {
    ENGINE_TYPE(TouchManagerDoubleClickBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<TouchManagerDoubleClickBinder>& fields);

    virtual void OnTouchUp();

    Mvvm::ActionObserver _actionObserver;
    Engine::Ref<TouchManager> _touchManager;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Framework::Touch

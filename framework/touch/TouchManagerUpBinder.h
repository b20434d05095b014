#pragma once
// Invokes an action when its node is clicked (a valid release).
// It sits on the node of a TouchManager and joins the manager's up chain when
// it starts; the content binds `_actionObserver` to an action of a view model.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class TouchManagerUpBinder : public Engine::Component {
    ENGINE_TYPE(TouchManagerUpBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<TouchManagerUpBinder>& fields);

    virtual void OnTouchUp();

    Mvvm::ActionObserver _actionObserver;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<TouchManager> _touchManager;
};

}  // namespace Framework::Touch

#pragma once
// Follows its node's touch once it moves: with `_movePosition` the node itself
// follows the finger, and the action (when bound) runs on every move event.
// Sits on a TouchManager's node and joins its move chain when it starts.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class TouchManagerMoveBinder : public Engine::Component {
    ENGINE_TYPE(TouchManagerMoveBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<TouchManagerMoveBinder>& fields);

    virtual void OnTouchMove();

    bool _movePosition = false;
    Mvvm::ActionObserver _actionObserver;
    Engine::Ref<TouchManager> _touchManager;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Framework::Touch

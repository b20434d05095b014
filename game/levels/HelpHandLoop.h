#pragma once
// Shows the child what to do when nothing happens: after `_idleSeconds`
// without a touch, `_hand` appears and glides from the observed origin to the
// observed destination (a HelpHandVM's "_originTransform" and
// "_destinationTransform"), again and again, until the next touch hides it.
// Each glide takes `_moveSeconds`, then the hand rests `_restSeconds` at the
// destination before it starts over.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Game::Levels {

class HelpHandLoop : public Engine::Component {
    ENGINE_TYPE(HelpHandLoop, Engine::Component)

public:
    static constexpr float DEFAULT_IDLE_SECONDS = 6;

    static void DescribeFields(Engine::Fields<HelpHandLoop>& fields) {
        fields.Add<&HelpHandLoop::_origin>("_origin")
            .Add<&HelpHandLoop::_destination>("_destination")
            .Add<&HelpHandLoop::_hand>("_hand")
            .Add<&HelpHandLoop::_idleSeconds>("_idleSeconds")
            .Add<&HelpHandLoop::_moveSeconds>("_moveSeconds")
            .Add<&HelpHandLoop::_restSeconds>("_restSeconds");
    }

    // Seconds since the last touch (or since the component started).
    float IdleTime() const { return _idleTime; }

    Framework::Mvvm::Observer _origin;
    Framework::Mvvm::Observer _destination;
    Engine::Ref<Engine::Node> _hand;
    float _idleSeconds = DEFAULT_IDLE_SECONDS;
    float _moveSeconds = 1.5f;
    float _restSeconds = 0.5f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool AnyTouch();
    void Hide();

    float _idleTime = 0;
};

}  // namespace Game::Levels

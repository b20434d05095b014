/*
 * Registers a count of 0 and two actions, then binds the actions to this object's stepping
 * methods. Registering comes first because it fills the null pointers.
 */
#include "game/levels/CounterObservableBehaviour.h"

#include "engine/core/Delegate.h"

namespace Game::Levels {

CounterObservableBehaviour::CounterObservableBehaviour() {
    AddObservable("_int", _int, 0);
    AddObservable("_next", _next);
    AddObservable("_previous", _previous);
    _next->Set(Engine::Delegate<void()>::Bind<&CounterObservableBehaviour::Next>(this));
    _previous->Set(Engine::Delegate<void()>::Bind<&CounterObservableBehaviour::Previous>(this));
}

}  // namespace Game::Levels

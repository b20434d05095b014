#pragma once
// Publishes "_isNear": whether two nodes' world positions are closer than a
// threshold this frame, for hints and snaps that wait until an item is near
// its place.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Display {

class GameObjectsDistanceCheck : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(GameObjectsDistanceCheck, Mvvm::ObservableBehaviour)
public:
    GameObjectsDistanceCheck();
    static void DescribeFields(Engine::Fields<GameObjectsDistanceCheck>& fields);

    const std::shared_ptr<Mvvm::Observable<bool>>& IsNear() const { return _isNear; }

    Engine::Ref<Engine::Node> _gameObject1;
    Engine::Ref<Engine::Node> _gameObject2;
    float _distanceThreshold = 0;

protected:
    void Update() override;

private:
    std::shared_ptr<Mvvm::Observable<bool>> _isNear;
};

}  // namespace Framework::Display

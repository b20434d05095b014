/*
 * Compares the distance between two nodes with a threshold on each Update and sets the observable
 * only when the answer flips.
 */
#include "framework/display/GameObjectsDistanceCheck.h"

namespace Framework::Display {

GameObjectsDistanceCheck::GameObjectsDistanceCheck() {
    AddObservable("_isNear", _isNear, false);
}

void GameObjectsDistanceCheck::DescribeFields(Engine::Fields<GameObjectsDistanceCheck>& fields) {
    fields.Add<&GameObjectsDistanceCheck::_gameObject1>("_gameObject1")
        .Add<&GameObjectsDistanceCheck::_gameObject2>("_gameObject2")
        .Add<&GameObjectsDistanceCheck::_distanceThreshold>("_distanceThreshold");
}

void GameObjectsDistanceCheck::Update() {
    const Engine::Node* first = _gameObject1.Get();
    const Engine::Node* second = _gameObject2.Get();
    // With either node missing, the last published value stays.
    if (!first || !second) return;
    // The comparison is strict: at the default threshold of 0, even coinciding nodes are not near.
    const bool isNear = Engine::Vector3::Distance(first->Position(), second->Position()) < _distanceThreshold;
    if (isNear != _isNear->Value()) _isNear->Set(isNear);
}

}  // namespace Framework::Display

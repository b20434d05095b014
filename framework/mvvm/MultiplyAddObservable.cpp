#include "framework/mvvm/MultiplyAddObservable.h"

#include <cmath>

namespace Framework::Mvvm {

MultiplyAddObservable::MultiplyAddObservable() {
    AddObservable("_numberFloat", _numberFloat, 0.0f);
    AddObservable("_numberInt", _numberInt, 0);
}

void MultiplyAddObservable::Awake() {
    if (!_number.HasComponent()) return;
    _number.AddListener<float>(Engine::Delegate<void(const float&)>::Bind<&MultiplyAddObservable::OnNumberFloat>(this));
    _number.AddListener<int>(Engine::Delegate<void(const int&)>::Bind<&MultiplyAddObservable::OnNumberInt>(this));
}

void MultiplyAddObservable::OnDestroy() { _number.Dispose(); }

void MultiplyAddObservable::OnNumberFloat(const float& value) {
    _numberFloat->Set(_add + _multiply * value);
    _numberInt->Set(static_cast<int>(std::trunc(_numberFloat->Value())));
}

void MultiplyAddObservable::OnNumberInt(const int& value) { OnNumberFloat(static_cast<float>(value)); }

}  // namespace Framework::Mvvm

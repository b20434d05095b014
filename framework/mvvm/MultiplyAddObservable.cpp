#include "framework/mvvm/MultiplyAddObservable.h"

#include <cmath>
#include <limits>

namespace Framework::Mvvm {

MultiplyAddObservable::MultiplyAddObservable() {
    AddObservable("_numberFloat", _numberFloat, 0.0f);
    AddObservable("_numberInt", _numberInt, 0);
}

// The listener ends with this component's connections when it is destroyed.
void MultiplyAddObservable::Awake() {
    if (!_number.HasComponent()) return;
    Connections() += _number.Connect<float>(
        Engine::Delegate<void(const float&)>::Bind<&MultiplyAddObservable::OnNumberFloat>(this));
    Connections() += _number.Connect<int>(
        Engine::Delegate<void(const int&)>::Bind<&MultiplyAddObservable::OnNumberInt>(this));
}

namespace {
// Truncation toward zero that stays defined for every float: results beyond
// the integer's range saturate at its bounds and NaN gives 0.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float LIMIT = 2147483648.0f;  // 2^31, exactly representable
    if (value >= LIMIT) return std::numeric_limits<int>::max();
    if (value < -LIMIT) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}
}  // namespace

void MultiplyAddObservable::OnNumberFloat(const float& value) {
    _numberFloat->Set(_add + _multiply * value);
    _numberInt->Set(TruncateToInt(_numberFloat->Value()));
}

void MultiplyAddObservable::OnNumberInt(const int& value) {
    OnNumberFloat(static_cast<float>(value));
}

}  // namespace Framework::Mvvm

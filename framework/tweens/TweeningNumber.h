#pragma once
// One tweenable double-precision number on a node, published as "_number" so that a
// tween ("Number") can drive a value that binders show elsewhere (a rolling counter).
#include <memory>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Tweens {

class TweeningNumber : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TweeningNumber, Mvvm::ObservableBehaviour)

public:
    TweeningNumber();

    // Stores `n`, then sets "_number" (which notifies its listeners when it changed).
    void Set(double n);
    // The plain stored value; setting it notifies nobody.
    double CurrentValue() const { return _currentValue; }
    void SetCurrentValue(double value) { _currentValue = value; }

    const Mvvm::Observable<double>& Number() const { return *_number; }

private:
    double _currentValue = 0;
    std::shared_ptr<Mvvm::Observable<double>> _number;
};

}  // namespace Framework::Tweens

/*
 * Publishes one number, storing the plain copy first so that notified listeners read the new
 * value.
 */
#include "framework/tweens/TweeningNumber.h"

namespace Framework::Tweens {

TweeningNumber::TweeningNumber() {
    AddObservable("_number", _number, 0.0);
}

void TweeningNumber::Set(double n) {
    _currentValue = n;
    _number->Set(n);
}

}  // namespace Framework::Tweens

#include "framework/mvvm/ObservableTrigger.h"

namespace Framework::Mvvm {

void ObservableTrigger::Set(const bool& value) {
    if (value) Invoke();
}

void ObservableTrigger::Invoke() {
    _value = true;
    // A listener that fails must not leave the trigger reading true.
    struct Reset {
        bool& value;
        ~Reset() { value = false; }
    } reset{_value};
    Notify();
}

void ObservableTrigger::Invoke(bool fire) {
    if (fire) Invoke();
}

}  // namespace Framework::Mvvm

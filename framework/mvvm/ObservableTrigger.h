#pragma once
// A one-shot event shaped as an observable bool: firing it delivers true to its
// listeners and it reads false again afterwards. New listeners are not called
// at once, since there is no standing value to report.
//   _completed.Invoke();   // listeners receive true; _completed.Value() is false again
#include "framework/mvvm/Observable.h"

namespace Framework::Mvvm {

class ObservableTrigger : public Observable<bool> {
public:
    ObservableTrigger() : Observable<bool>(TriggerTag{}) {}

    // True fires the trigger; false does nothing.
    void Set(const bool& value) override;
    // Reads true during its own notification only.
    void Invoke() override;
    // Fires when `fire` is true.
    void Invoke(bool fire);
};

}  // namespace Framework::Mvvm

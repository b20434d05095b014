#pragma once
// Publishes whether two observed values are equal ("_equal"), by the first
// value's own equality: numbers by value (and kind), text by content, models
// and scene objects by identity. Observed values must be bool, integer or
// reference values; an observable of another value type (a float, a colour)
// refuses the binder's listener and never tells it anything.
#include <memory>

#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Binders {

class EqualityCheckBinder : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(EqualityCheckBinder, Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<EqualityCheckBinder>& fields) {
        fields.Add<&EqualityCheckBinder::_observingA>("_observingA");
        fields.Add<&EqualityCheckBinder::_observingB>("_observingB");
    }

    EqualityCheckBinder();

    // With A holding none, the values are equal only when B holds none too.
    static bool ValuesEqual(const Engine::Variant& a, const Engine::Variant& b);

    Mvvm::Observer _observingA;
    Mvvm::Observer _observingB;
    std::shared_ptr<Mvvm::Observable<bool>> _equal;

protected:
    void Start() override;

private:
    void Attach(Mvvm::Observer& observer);
    void OnBool(const bool&) { Compare(); }
    void OnInt(const int32_t&) { Compare(); }
    void OnObject(const Engine::Variant&) { Compare(); }
    void Compare();
};

}  // namespace Framework::Binders

#pragma once
// Publishes a linear function of an observed number: "_numberFloat" is
// `_add` + `_multiply` × the source, "_numberInt" that result truncated toward
// zero. The source may be a float or an integer observable.
#include <memory>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Mvvm {

class MultiplyAddObservable : public ObservableBehaviour {
    ENGINE_TYPE(MultiplyAddObservable, ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<MultiplyAddObservable>& fields) {
        fields.Add<&MultiplyAddObservable::_number>("_number");
        fields.Add<&MultiplyAddObservable::_multiply>("_multiply");
        fields.Add<&MultiplyAddObservable::_add>("_add");
    }

    MultiplyAddObservable();

    Observer _number;
    float _multiply = 1;
    float _add = 0;
    std::shared_ptr<Observable<float>> _numberFloat;
    std::shared_ptr<Observable<int>> _numberInt;

protected:
    void Awake() override;

private:
    void OnNumberFloat(const float& value);
    void OnNumberInt(const int& value);
};

}  // namespace Framework::Mvvm

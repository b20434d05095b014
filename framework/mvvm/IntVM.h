#pragma once
// A view model of one integer: other components observe its "_model". With
// `_serializedValue` set, it starts out holding the authored `_value`.
#include <cstdint>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

class IntVM : public ViewModel<int32_t> {
    ENGINE_TYPE(IntVM, ViewModel<int32_t>)

public:
    static void DescribeFields(Engine::Fields<IntVM>& fields) {
        fields.Add<&IntVM::_serializedValue>("_serializedValue");
        fields.Add<&IntVM::_value>("_value");
    }

    bool _serializedValue = false;
    int32_t _value = 0;

protected:
    void Awake() override {
        ViewModel::Awake();
        if (_serializedValue) SetModel(_value);
    }
    void OnModelChange() override {}
};

}  // namespace Framework::Mvvm

#pragma once
// A view model of one text: other components observe its "_model". With
// `_serializedValue` set, it starts out holding the authored `_value`.
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

class StringVM : public ViewModel<std::string> {
    ENGINE_TYPE(StringVM, ViewModel<std::string>)

public:
    static void DescribeFields(Engine::Fields<StringVM>& fields) {
        fields.Add<&StringVM::_serializedValue>("_serializedValue");
        fields.Add<&StringVM::_value>("_value");
    }

    bool _serializedValue = false;
    std::string _value;

protected:
    void Awake() override {
        ViewModel::Awake();
        if (_serializedValue) SetModel(_value);
    }
    void OnModelChange() override {}
};

}  // namespace Framework::Mvvm

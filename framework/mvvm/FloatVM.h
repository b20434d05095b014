#pragma once
// A view model of one float: other components observe its "_model", and
// content or code writes it through SetModel / ModelObject.
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

class FloatVM : public ViewModel<float> {
    ENGINE_TYPE(FloatVM, ViewModel<float>)

protected:
    void OnModelChange() override {}
};

}  // namespace Framework::Mvvm

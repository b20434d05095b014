#pragma once
// A text to bind and an action that counts its calls, for the text binders' tests.
#include <memory>
#include <string>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace DevtoolsTest {

class TextSource : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TextSource, Framework::Mvvm::ObservableBehaviour)
public:
    TextSource() {
        AddObservable("_text", _text);
        AddObservable("_changed", _changed);
        _changed->Set(Framework::Mvvm::ObservableAction<>::Handler::Bind<&TextSource::Count>(this));
    }
    void Count() { ++calls; }
    std::shared_ptr<Framework::Mvvm::Observable<std::string>> _text;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _changed;
    int calls = 0;
};

}  // namespace DevtoolsTest

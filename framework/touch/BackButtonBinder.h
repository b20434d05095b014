#pragma once
// A back-button handler placed in content: while the bool observed by
// `_stopPropagation` is true it takes the back press and invokes
// `_backButtonAction`; otherwise the press passes on untouched. Registers with
// BackButtonService when it starts and leaves when destroyed.
#include <string>

#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/Observer.h"
#include "framework/touch/IBackButtonHandler.h"

namespace Framework::Touch {

class BackButtonBinder : public Engine::Component, public IBackButtonHandler {
    ENGINE_TYPE(BackButtonBinder, Engine::Component, IBackButtonHandler)

public:
    static void DescribeFields(Engine::Fields<BackButtonBinder>& fields);

    bool OnBackButton() override;
    std::string GetId() const override { return _id; }

    std::string _id;
    Mvvm::Observer _stopPropagation;
    Mvvm::ActionObserver _backButtonAction;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _registered = false;
};

}  // namespace Framework::Touch

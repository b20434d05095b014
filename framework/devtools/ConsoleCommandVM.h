#pragma once
// The view model of one command button of the console: its shown name
// ("Category - Name"), whether it takes a parameter, the parameter being
// typed, the button colour (one colour per category) and the call itself.
// The console's command list gives each button its ConsoleCommand.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/serialize/FieldTable.h"
#include "framework/devtools/ConsoleCommand.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Devtools {

class ConsoleCommandVM : public Mvvm::ViewModel<ConsoleCommand> {
    ENGINE_TYPE(ConsoleCommandVM, Mvvm::ViewModel<ConsoleCommand>)

public:
    ConsoleCommandVM();

    // Flips the command panel, then calls the command: with the typed
    // parameter when it takes one (refused with a warning while the parameter
    // is blank), else without argument.
    void CallDelegate();

    std::shared_ptr<Mvvm::Observable<std::string>> _name;
    std::shared_ptr<Mvvm::Observable<bool>> _callbackHasParam;
    std::shared_ptr<Mvvm::Observable<std::string>> _param;
    std::shared_ptr<Mvvm::Observable<Engine::Color>> _color;
    std::shared_ptr<Mvvm::ObservableAction<>> _callDelegate;

protected:
    void OnModelChange() override;
};

}  // namespace Framework::Devtools

/*
 * Fills a command button from its model and runs the command when the button's action fires. The
 * constructor registers the observables and binds the action to CallDelegate, which later reads
 * back the parameter typed into _param.
 */
#include "framework/devtools/ConsoleCommandVM.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "framework/devtools/ConsoleColors.h"
#include "framework/devtools/GameConsole.h"

namespace Framework::Devtools {

ConsoleCommandVM::ConsoleCommandVM() {
    AddObservable("_name", _name);
    AddObservable("_callbackHasParam", _callbackHasParam);
    AddObservable("_param", _param);
    AddObservable("_color", _color);
    AddObservable("_callDelegate", _callDelegate);
    _callDelegate->Set(Mvvm::ObservableAction<>::Handler::Bind<&ConsoleCommandVM::CallDelegate>(this));
}

void ConsoleCommandVM::OnModelChange() {
    const auto& command = Model();
    std::string shownName = command->Category + " - " + command->Name;
    // A repeated notice for the same category and name stops here, so it does not clear a
    // parameter being typed.
    if (shownName == _name->Value()) return;
    _name->Set(shownName);
    _callbackHasParam->Set(command->CallbackHasParam);
    _param->Set(std::string());
    _color->Set(ConsoleColors::CategoryColor(command->Category));
}

void ConsoleCommandVM::CallDelegate() {
    // Comes before the checks, so the panel flips even when the call is then refused.
    GameConsole::ToggleCommandButtons();
    const auto& command = Model();
    if (!command) return;
    const std::string& parameter = _param->Value();
    if (command->CallbackHasParam) {
        // Trimming only decides whether the text is blank; the command receives it as typed, outer
        // spaces included.
        if (Engine::Text::Trim(parameter).empty()) {
            Engine::Log::Warning(GameConsole::MISSING_PARAMETER_WARNING);
            return;
        }
        command->Callback.Invoke(parameter);
    } else {
        command->Callback.Invoke();
    }
}

}  // namespace Framework::Devtools

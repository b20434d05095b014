/*
 * Carries text between an observable and an input field in both directions. Start connects the two
 * handlers; OnText fills the field silently, and OnFieldChanged writes an edit back before
 * invoking the action, so the action's handler already sees the new text.
 */
#include "framework/devtools/InputFieldBinder.h"

#include "engine/core/Delegate.h"
#include "engine/core/Variant.h"

namespace Framework::Devtools {

void InputFieldBinder::DescribeFields(Engine::Fields<InputFieldBinder>& fields) {
    fields.Add<&InputFieldBinder::_text>("_text")
        .Add<&InputFieldBinder::_onChangeAction>("_onChangeAction")
        .Add<&InputFieldBinder::_inputField>("_inputField");
}

void InputFieldBinder::Start() {
    if (!_inputField) _inputField = GetComponent<Engine::InputField>();
    Engine::InputField* field = _inputField.Get();
    // Without a field nothing is connected, so the observed text is left alone.
    if (!field) return;
    Connections() += field->OnValueChanged().Connect(
        Engine::Delegate<void(const std::string&)>::Bind<&InputFieldBinder::OnFieldChanged>(this));
    if (_text.IsSet()) {
        Connections() += _text.Connect<std::string>(
            Engine::Delegate<void(const std::string&)>::Bind<&InputFieldBinder::OnText>(this));
    }
}

void InputFieldBinder::OnDestroy() {
    _text.Dispose();
    _onChangeAction.Dispose();
}

void InputFieldBinder::OnText(const std::string& text) {
    // Without notifying: a text that came from the observable is not an edit.
    if (Engine::InputField* field = _inputField.Get()) field->SetTextWithoutNotify(text);
}

void InputFieldBinder::OnFieldChanged(const std::string& text) {
    // Writing only a differing text spares the observable a needless set. The action below runs
    // either way, even when no text is bound.
    if (Mvvm::IObservable* observable = _text.Observable();
        observable && _text.GetValue<std::string>() != text)
        observable->SetValueObject(Engine::Variant(text));
    if (_onChangeAction.IsSet()) _onChangeAction.Invoke();
}

}  // namespace Framework::Devtools

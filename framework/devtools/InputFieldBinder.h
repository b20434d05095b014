#pragma once
// Binds a text field to an observed string both ways: the observed text shows
// in the field, and every edit writes the text back and then calls
// `_onChangeAction`, when bound (the console's filter re-applies itself so).
//   { "type": "InputFieldBinder", "fields": {
//       "_text": { "_component": { "ref": "GameConsole:GameConsole" }, "_observableName": "_filter" },
//       "_onChangeAction": { "_component": { "ref": "GameConsole:GameConsole" }, "_observableName":
//       "_onChangeText" } } }
// The field is `_inputField`, else the InputField of the binder's node.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/widgets/InputField.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Devtools {

class InputFieldBinder : public Engine::Component {
    ENGINE_TYPE(InputFieldBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<InputFieldBinder>& fields);

    Mvvm::Observer _text;
    Mvvm::Observer _onChangeAction;
    Engine::Ref<Engine::InputField> _inputField;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnText(const std::string& text);
    void OnFieldChanged(const std::string& text);
};

}  // namespace Framework::Devtools

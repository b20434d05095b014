#pragma once
// Shows an observed string as the text of a label: the console's button names
// until labels bind their texts themselves.
//   { "type": "LabelTextBinder", "fields": {
//       "_text": { "_component": { "ref": "Command:ConsoleCommandVM" }, "_observableName": "_name" } } }
// The label is `_label`, else the Text of the binder's node.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Text.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Devtools {

class LabelTextBinder : public Engine::Component {
    ENGINE_TYPE(LabelTextBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<LabelTextBinder>& fields);

    Mvvm::Observer _text;
    Engine::Ref<Engine::Text> _label;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnText(const std::string& text);
};

}  // namespace Framework::Devtools

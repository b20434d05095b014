/*
 * Pushes each text delivered by the observer into a label, one way only; Start makes the
 * connection and OnDestroy disposes of the observer.
 */
#include "framework/devtools/LabelTextBinder.h"

#include "engine/core/Delegate.h"

namespace Framework::Devtools {

void LabelTextBinder::DescribeFields(Engine::Fields<LabelTextBinder>& fields) {
    fields.Add<&LabelTextBinder::_text>("_text").Add<&LabelTextBinder::_label>("_label");
}

void LabelTextBinder::Start() {
    // A label set in content wins over the one on this node.
    if (!_label) _label = GetComponent<Engine::Text>();
    Connections() += _text.Connect<std::string>(
        Engine::Delegate<void(const std::string&)>::Bind<&LabelTextBinder::OnText>(this));
}

void LabelTextBinder::OnDestroy() {
    _text.Dispose();
}

void LabelTextBinder::OnText(const std::string& text) {
    if (Engine::Text* label = _label.Get()) label->SetText(text);
}

}  // namespace Framework::Devtools

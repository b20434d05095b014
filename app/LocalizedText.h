#pragma once
// A sample label in the current language until the game's text binders
// exist. Kept apart from the other samples: the interface's Text component
// and the engine's text helpers cannot meet in one file.
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"
#include "framework/text/LocalizableString.h"

namespace App {

// Shows `_text` in the Text of its node, in the current language, once the
// observed bool (Main's "_ready") is true, and again on Apply() (a language
// switch rebuilds the screen's texts that way), until text binders take over.
class LocalizedText : public Engine::Component {
    ENGINE_TYPE(LocalizedText, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<LocalizedText>& fields);
    // The localized text, or the default while no localization service exists.
    void Apply();

    Framework::Text::LocalizableString _text;
    Framework::Mvvm::Observer _observer;

protected:
    void Start() override;
    void OnDestroy() override { _observer.Dispose(); }

private:
    void OnReady(const bool& ready);
};

}  // namespace App

#pragma once
// Sample labels until the game's text binders exist: one in the current
// language, one showing an observed value. Kept apart from the other samples: the interface's Text component
// and the engine's text helpers cannot meet in one file.
#include <cstdint>
#include <string>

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

// Writes an observed text or integer into its node's Text, through `_format`, where
// "{0}" stands for the value. Stands in until the game has its text binders.
class SampleLabel : public Engine::Component {
    ENGINE_TYPE(SampleLabel, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<SampleLabel>& fields);
    Framework::Mvvm::Observer _observer;
    std::string _format = "{0}";

protected:
    void Start() override;

private:
    void OnText(const std::string& value) { Show(value); }
    void OnInt(const int32_t& value) { Show(std::to_string(value)); }
    void Show(const std::string& value);
};

}  // namespace App

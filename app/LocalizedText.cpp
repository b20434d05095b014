/*
 * Two components write into the Text on their own node. One resolves a localizable string when an
 * observed bool turns true, or when Apply is called directly; the other puts observed strings and
 * integers into a format. Both subscribe in Start, and a node without a Text is left alone.
 */
#include "app/LocalizedText.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/core/Locator.h"
#include "framework/text/ILocalizationService.h"

namespace App {

using namespace Engine;

void LocalizedText::DescribeFields(Fields<LocalizedText>& fields) {
    fields.Add<&LocalizedText::_text>("_text").Add<&LocalizedText::_observer>("_observer");
}

void LocalizedText::Start() {
    _observer.AddListener<bool>(Delegate<void(const bool&)>::Bind<&LocalizedText::OnReady>(this));
    if (!_observer.ListenerIsSet()) Log::Warning("[Sample] {} observes nothing", GetNode()->Path());
}

void LocalizedText::OnReady(const bool& ready) {
    // A change back to false is ignored, so text already shown stays.
    if (ready) Apply();
}

void LocalizedText::Apply() {
    using Framework::Locator;
    using Framework::Text::ILocalizationService;
    auto* label = GetNode()->GetComponent<Engine::Text>();
    if (!label) return;
    std::string shown = Locator::Exists<ILocalizationService>()
                            ? Locator::Get<ILocalizationService>()->Localize(_text)
                            : _text.DefaultString;
    // Logged before the move below, which leaves the string's contents unspecified.
    Log::Info("[Sample] {} shows '{}'", GetNode()->Path(), shown);
    label->SetText(std::move(shown));
}

void SampleLabel::DescribeFields(Fields<SampleLabel>& fields) {
    fields.Add<&SampleLabel::_observer>("_observer").Add<&SampleLabel::_format>("_format");
}

void SampleLabel::Start() {
    Connections() +=
        _observer.Connect<std::string>(Delegate<void(const std::string&)>::Bind<&SampleLabel::OnText>(this));
    Connections() +=
        _observer.Connect<int32_t>(Delegate<void(const int32_t&)>::Bind<&SampleLabel::OnInt>(this));
}

void SampleLabel::Show(const std::string& value) {
    auto* text = GetNode()->GetComponent<Engine::Text>();
    if (!text) return;
    std::string shown = _format;
    size_t at = shown.find("{0}");
    // Replaces just the first placeholder, three characters long: "Lap {0}" with "7" becomes "Lap
    // 7". A format without one is shown as it stands.
    if (at != std::string::npos) shown.replace(at, 3, value);
    text->SetText(std::move(shown));
}

}  // namespace App

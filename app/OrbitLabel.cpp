/*
 * Formats the model's lap count into the node's Text whenever the model changes.
 */
#include "app/OrbitLabel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace App {

void OrbitLabel::DescribeFields(Engine::Fields<OrbitLabel>& fields) {
    fields.Add<&OrbitLabel::_format>("_format");
}

void OrbitLabel::OnModelChange() {
    auto* text = GetComponent<Engine::Text>();
    if (!text) return;
    // The format is parsed at run time, so a bad one throws before SetText and the old text stays.
    try {
        text->SetText(fmt::format(fmt::runtime(_format), Model()->Laps));
    } catch (const fmt::format_error& error) {
        Engine::Log::Error("[Sample] {}: bad format \"{}\": {}", GetNode()->Path(), _format, error.what());
    }
}

}  // namespace App

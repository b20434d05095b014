#pragma once
// The engine's analytics sink: custom events, each a name and an ordered map
// of values. Nothing leaves the machine: every event is written as one info
// line and the last events are kept for inspection (tests, the console):
//   EngineAnalytics::CustomEvent("popup.rate_us", {{"action", "accept"}});
//   // [EngineAnalytics] popup.rate_us {"action":"accept"}
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace Engine {

class EngineAnalytics {
public:
    using Values = std::vector<std::pair<std::string, Variant>>;
    struct Event {
        std::string name;
        Values values;
    };
    static constexpr size_t KEPT_EVENTS = 100;

    EngineAnalytics() = delete;

    static void CustomEvent(std::string name, Values values);
    // Oldest first, at most KEPT_EVENTS.
    static const std::deque<Event>& Events();
    static void ClearEvents();

    // The values as one JSON object in their order: text quoted, numbers and
    // bools bare, anything else as its text.
    static std::string ToJson(const Values& values);
};

}  // namespace Engine

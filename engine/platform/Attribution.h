#pragma once
// The install-attribution sink: named events with text values. Nothing leaves
// the machine: every event is written as one info line and the last events are
// kept for inspection (tests, the console):
//   Attribution::SendEvent("af_level_achieved", {{"af_level", "3007"}});
//   // [Attribution] af_level_achieved {"af_level":"3007"}
#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace Engine {

class Attribution {
public:
    using Values = std::map<std::string, std::string>;
    struct Event {
        std::string name;
        Values values;
    };
    static constexpr size_t KEPT_EVENTS = 100;

    Attribution() = delete;

    static void SendEvent(std::string name, Values values);
    // Oldest first, at most KEPT_EVENTS.
    static const std::deque<Event>& Events();
    static void ClearEvents();
};

}  // namespace Engine

/*
 * Logs each event as a line of JSON and keeps the latest ones in one process-wide queue, dropping
 * from the front.
 */
#include "engine/platform/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::deque<Attribution::Event>& EventList() {
    static std::deque<Attribution::Event> events;
    return events;
}

}  // namespace

void Attribution::SendEvent(std::string name, Values values) {
    // Must precede the moves below, which give the strings away. dump() throws on invalid UTF-8,
    // leaving the event unstored.
    Log::Info("[Attribution] " + name + " " + nlohmann::json(values).dump());
    std::deque<Event>& events = EventList();
    events.push_back(Event{std::move(name), std::move(values)});
    while (events.size() > KEPT_EVENTS) events.pop_front();
}

const std::deque<Attribution::Event>& Attribution::Events() {
    return EventList();
}

void Attribution::ClearEvents() {
    EventList().clear();
}

}  // namespace Engine
